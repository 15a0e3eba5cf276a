#pragma once
// Registers the reminder notification components (PushNotificationHandler, PushNotice) for scene content.

void RegisterNotificationComponents();
