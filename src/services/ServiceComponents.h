#pragma once
// Registers SdkManager and IronsourceManager for scene content.

void RegisterServiceComponents();
