#include "platform/headless/headless_host.h"

void HeadlessHost::messageBox(std::string_view text, const char* caption, MessageIcon icon) {
    RecordedMessage message;
    if (caption) message.caption = caption;
    message.text = text;
    message.icon = icon;
    messages.push_back(std::move(message));
}

void HeadlessHost::invalidate(const Rect& rect, bool erase) {
    invalidations.push_back({rect, erase});
    addToRepaintRegion(client, rect, erase, pending);
}

void HeadlessHost::invalidateAll(bool erase) {
    invalidations.push_back({std::nullopt, erase});
    addToRepaintRegion(client, client, erase, pending);
}

void HeadlessHost::dialogBox(const DialogTemplate& dialog, DialogProcedure& procedure) {
    if (!dialogAnswers.empty() && dialogAnswers.front().dialogId == dialog.dialogId) {
        const DialogAnswer answer = std::move(dialogAnswers.front());
        dialogAnswers.pop_front();
        dialogs.push_back(runScriptedDialog(dialog, procedure, &answer));
    } else {
        dialogs.push_back(runScriptedDialog(dialog, procedure, nullptr));
    }
}

void HeadlessHost::checkMenuItem(int commandId, bool checked) { menuChecks[commandId] = checked; }

void HeadlessHost::closeWindow() {
    if (closed) return;
    closed = true;
    if (procedure) procedure->destroy(*this);
}
