#pragma once
// Installs the outside services of this build into the engine (each becomes its interface's current
// implementation, owned by the engine): the house-ad network, the analytics outbox, the remote
// configuration, attribution and the service platform. Call once at start-up, once the engine has its settings.
// (Local notifications are installed on their own.)

class Engine;

void InstallLocalServices(Engine& engine);
