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

std::optional<std::string> HeadlessHost::chooseSaveFile(const SaveFileRequest& request) {
    saveFileRequests.push_back(request);
    if (saveFileAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return answer;
}

void HeadlessHost::checkMenuItem(int commandId, bool checked) { menuChecks[commandId] = checked; }

void HeadlessHost::closeWindow() {
    if (closed) return;
    closed = true;
    if (procedure) procedure->destroy(*this);
}
