#pragma once
// The dialogs of the File and Settings menus: required etalons (107), subset settings
// (111) and drawing settings (112). Radio buttons and check boxes are followed in working
// copies while the dialog is open; OK writes them, Cancel leaves the settings as they were.
class Host;
struct AppState;

// Dialog 107 "List of Required Etalons": the number of entries (kept when it is not in
// 1..wRequiredCapacity) and the entries themselves, written as typed (the command repairs
// those that name no etalon). dwDialogAccepted: 1 on OK, 0 on Cancel.
void requiredEtalonsDialog(Host& host, AppState& state);

// Dialog 111 "Subset settings": subset employment, init position and proceeding.
void subsetSettingsDialog(Host& host, AppState& state);

// Dialog 112 "Drawing settings": the four drawing check boxes and the tuple highlight.
void drawingSettingsDialog(Host& host, AppState& state);
