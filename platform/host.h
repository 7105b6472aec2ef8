#pragma once
// What the shell takes from the window system, one host per main window, by concern:
// message boxes (platform/messages.h, all the engine takes), the window itself, its modal
// dialogs and work in the background. Backends: platform/qt (the real window) and
// platform/headless (CLI, tests). Commands the shell sends to itself are not here: they
// are nested calls of its own command handler.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/background_task.h"
#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/pixel_buffer.h"

enum class CursorShape { Arrow, SizeNS, SizeNWSE };

// What the save-file dialog offers: a title, the file types (a caption and a pattern
// such as "*.bmp", the first one selected), and the extension a name without one gets.
// The user confirms replacing an existing file.
struct FileFilter {
    std::string caption;
    std::string pattern;
};
struct SaveFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string defaultExtension;
};

// The window: its repaints, client area and picture, menu check marks, the mouse's
// capture and cursor, the one edit control, closing.
class HostWindow {
public:
    virtual ~HostWindow() = default;

    // Asks for a later repaint of a rectangle; nothing is drawn now.
    virtual void invalidate(const Rect& rect, bool erase) = 0;
    virtual void invalidateAll(bool erase) = 0;
    virtual Rect clientRect() const = 0;
    // What the window shows now, the size of the client area (for a snapshot).
    virtual const PixelBuffer& framebuffer() const = 0;

    // Bits per pixel of the screen the window is on (the depth of a snapshot).
    virtual int screenBitsPerPixel() const = 0;

    // Check mark of a menu command.
    virtual void checkMenuItem(int commandId, bool checked) = 0;

    virtual void setCapture() = 0;
    virtual void releaseCapture() = 0;
    virtual void setCursor(CursorShape shape) = 0;

    // The one child edit control, made at start-up and moved by the parameter panel.
    virtual void createEditControl() = 0;
    virtual void moveEditControl(const Rect& rect) = 0;
    virtual void setEditText(const std::string& text) = 0;
    virtual std::string editText() const = 0;

    // Puts the text on the system's clipboard, for pasting into other programs.
    virtual void setClipboardText(const std::string& text) = 0;

    // Ends the message loop after the window's release sequence.
    virtual void closeWindow() = 0;

    // The one line of the status bar under the client area (a host without one keeps it).
    virtual void setStatusText(const std::string& text) = 0;
};

// The modal dialogs the window opens over itself.
class ModalDialogs {
public:
    virtual ~ModalDialogs() = default;

    // Shows a dialog built from its template and runs its procedure until the procedure
    // ends it; returns only then. The outcome is whatever the procedure stored.
    virtual void dialogBox(const DialogTemplate& dialog, DialogProcedure& procedure) = 0;

    // The modal save-file dialog: the chosen path, or none when the user cancels.
    virtual std::optional<std::string> chooseSaveFile(const SaveFileRequest& request) = 0;
};

// Long work away from the window's thread.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;

    // Runs `work` on another thread under a modal progress dialog with this caption: units
    // done of total, elapsed time, time left, and a Cancel button that raises the task's
    // flag. The window keeps showing its picture meanwhile (nothing of the program's own
    // paints until the work is over, so the work may use the state); its menu and mouse
    // are out of reach.
    // Returns once the work has returned: true when it was cancelled. Closing the window
    // meanwhile cancels too, and the window closes after the command that asked returns.
    virtual bool runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) = 0;
};

class Host : public Messages, public HostWindow, public ModalDialogs, public BackgroundWork {};
