#pragma once
// Qt 6 backend of the main window. Provides: the top-level window "Brimolax", always
// shown maximised; its menu bar built from the menu template it is given (check marks
// on demand); a client widget keeping a persistent framebuffer the size of the client
// area, into which only invalidated regions are repainted (erased to white where asked)
// through the window procedure, and drawn at the screen's resolution when its device
// pixels are not the client pixels; mouse buttons and moves with signed coordinates,
// capture and the three cursors; keys; tooltips the procedure words; the status bar's
// line under the client area; the one child edit control; modal message boxes
// with their captions and icons; modal dialogs built from their templates
// (platform/qt/qt_dialog.h); background work under a progress dialog
// (qt_progress_dialog.h), menu, shortcuts and client area shut meanwhile, its progress in
// the status bar; closing, which runs the release once and ends the event loop with code
// 0 (during background work it asks first, and when the user agrees cancels the work and
// closes once the command that started it returned). The menu carries the template's
// mnemonics and shortcuts, F10 opens it; Enter and Escape reach the window procedure as
// its key codes; the About box adds Qt's version; the geometry and each file dialog's
// folder are remembered between runs (qt_remembered.h).
#include <QLineEdit>
#include <QMainWindow>
#include <QRegion>
#include <QWidget>
#include <map>

#include "platform/host.h"
#include "platform/menu.h"
#include "platform/pixel_buffer.h"
#include "platform/repaint_region.h"
#include "platform/window_procedure.h"

class QAction;
class QLabel;
class QtMainWindow;
class QtProgressDialog;

// The client area: shows the framebuffer, repaints what is waiting first.
class QtClientArea : public QWidget {
    Q_OBJECT
public:
    explicit QtClientArea(QtMainWindow& window);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QtMainWindow& window_;
};

class QtMainWindow : public QMainWindow, public Host {
    Q_OBJECT
public:
    QtMainWindow(WindowProcedure& procedure, MenuTemplate menu);

    // Runs the procedure's creation; when it succeeds the window is shown maximised,
    // otherwise the half-made window is released at once. Returns what creation returned.
    bool start();

    // The client area never shrinks below this size (below it the views' layout would
    // overlap), unless the screen is smaller.
    void setLeastClientSize(int width, int height);

    // The menu command with this identifier, or null.
    QAction* menuAction(int commandId) const;
    QtClientArea* clientArea() const { return client_; }
    // The status bar's line as shown now.
    QString statusText() const;

    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override;
    void invalidate(const Rect& rect, bool erase) override;
    void invalidateAll(bool erase) override;
    Rect clientRect() const override;
    const PixelBuffer& framebuffer() const override { return frame_; }
    void dialogBox(const DialogTemplate& dialog, DialogProcedure& procedure) override;
    void aboutBox(const std::string& caption, std::string_view text) override;
    int screenBitsPerPixel() const override;
    std::optional<std::string> chooseSaveFile(const SaveFileRequest& request) override;
    void checkMenuItem(int commandId, bool checked) override;
    void setCapture() override;
    void releaseCapture() override;
    void setCursor(CursorShape shape) override;
    void createEditControl() override;
    void moveEditControl(const Rect& rect) override;
    void setEditText(const std::string& text) override;
    std::string editText() const override;
    void setClipboardText(const std::string& text) override;
    void closeWindow() override;
    void setStatusText(const std::string& text) override;
    bool runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) override;

    // What waits for the next paint event (Qt sends it on a timer of its own).
    const RepaintRegion& waitingRepaint() const { return waiting_; }
    // The progress dialog of the background work under way, or null.
    QtProgressDialog* progressDialog() const { return progress_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class QtClientArea;
    void buildMenu(MenuTemplate menu);
    QWidget* owner();
    void resizeFrame(int width, int height);
    // Paints what is waiting and what the window system asks for (a restored or
    // uncovered part of the window), from the state: what Qt kept of the window may be
    // older than the state.
    void repaintWaiting(const QRegion& exposed);
    // A command for the procedure; a close asked for meanwhile is carried out after it.
    void runCommand(int commandId);
    // Asked when the window is closed during background work: Yes stops the work.
    bool userAgreesToStopWork();
    bool alive() const { return created_ && !destroyed_; }

    WindowProcedure& procedure_;
    QtClientArea* client_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* status_ = nullptr;
    std::map<int, QAction*> actions_;
    PixelBuffer frame_;
    PixelBuffer sharpFrame_;  // the same picture in device pixels, when they differ
    double sharpScale_ = 1.0;
    RepaintRegion waiting_;
    bool created_ = false;
    bool destroyed_ = false;
    QtProgressDialog* progress_ = nullptr;
    bool closePending_ = false;
    bool askingToClose_ = false;
};
