/*
 * Stores message box calls as owned copies and can repeat them later on another Messages.
 */
#include "platform/message_recorder.h"

RecordedMessage recordedMessage(std::string_view text, const char* caption, MessageIcon icon) {
    RecordedMessage message;
    // A null caption leaves the optional empty, and replayTo turns that back into null.
    if (caption) message.caption = caption;
    message.text = text;
    message.icon = icon;
    return message;
}

void MessageRecorder::messageBox(std::string_view text, const char* caption, MessageIcon icon) {
    messages.push_back(recordedMessage(text, caption, icon));
}

void MessageRecorder::replayTo(Messages& target) {
    for (const RecordedMessage& m : messages)
        target.messageBox(m.text, m.caption ? m.caption->c_str() : nullptr, m.icon);
    messages.clear();
}
