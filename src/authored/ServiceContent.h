#pragma once

// The templates the service managers and the toast need; the ad layer's messages go to the toast.
void RegisterServiceTemplates();
// The long-lived service managers (ads, analytics, game services) as persistent
// objects, made in the scene being built; for the first scene's builder.
void AddServiceManagers();
