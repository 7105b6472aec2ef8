#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <vector>

#include "platform/progress_text.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_progress_dialog.h"
#include "platform/qt/qt_remembered.h"
#include "platform/raster/region_painter.h"
#include "platform/raster/scaled_surface.h"

namespace {

// The original platform's caption for a message box that names none.
constexpr const char* kDefaultCaption = "Error";
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 700;

unsigned keyFlags(const QMouseEvent* event) {
    unsigned keys = 0;
    if (event->buttons() & Qt::LeftButton) keys |= kMouseLeftButton;
    if (event->modifiers() & Qt::ShiftModifier) keys |= kMouseShift;
    if (event->modifiers() & Qt::ControlModifier) keys |= kMouseControl;
    return keys;
}

}  // namespace

QtClientArea::QtClientArea(QtMainWindow& window) : QWidget(&window), window_(window) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool QtClientArea::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string text = window_.alive() ? window_.procedure_.toolTip(window_, help->x(), help->y()) : "";
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
    }
    return true;
}

void QtClientArea::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another resolution: everything is drawn anew for it.
    if (devicePixelRatioF() != window_.sharpScale_) window_.resizeFrame(width(), height());
    window_.repaintWaiting(event->region());
    const bool sharp = window_.sharpScale_ != 1.0;
    const PixelBuffer& frame = sharp ? window_.sharpFrame_ : window_.frame_;
    if (frame.width == 0 || frame.height == 0) return;
    QImage image(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height, frame.width * 4,
                 QImage::Format_RGBX8888);
    image.setDevicePixelRatio(window_.sharpScale_);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void QtClientArea::resizeEvent(QResizeEvent*) {
    window_.resizeFrame(width(), height());
}

void QtClientArea::mousePressEvent(QMouseEvent* event) {
    // A double click arrives here too (QWidget's default), as a second button-down.
    if (event->button() != Qt::LeftButton || !window_.alive()) return;
    const QPoint at = event->position().toPoint();
    window_.procedure_.buttonDown(window_, at.x(), at.y(), keyFlags(event));
}

void QtClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !window_.alive()) return;
    const QPoint at = event->position().toPoint();
    window_.procedure_.buttonUp(window_, at.x(), at.y(), keyFlags(event));
}

void QtClientArea::mouseMoveEvent(QMouseEvent* event) {
    if (!window_.alive()) return;
    const QPoint at = event->position().toPoint();
    window_.procedure_.mouseMove(window_, at.x(), at.y(), keyFlags(event));
}

void QtClientArea::leaveEvent(QEvent*) {
    if (window_.alive()) window_.procedure_.mouseLeave(window_);
}

void QtClientArea::keyPressEvent(QKeyEvent* event) {
    if (!window_.alive()) return;
    // A key held with Ctrl or Alt is a shortcut or a mnemonic, never a drawn button's key.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QWidget::keyPressEvent(event);
    // Digits and letters carry the same codes as the original's virtual keys; Enter,
    // Escape and Delete are given theirs.
    int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) key = kKeyReturn;
    if (key == Qt::Key_Escape) key = kKeyEscape;
    if (key == Qt::Key_Delete) key = event->modifiers() & Qt::ShiftModifier ? kKeyShiftDelete : kKeyDelete;
    window_.procedure_.keyDown(window_, key);
}

QtMainWindow::QtMainWindow(WindowProcedure& procedure, MenuTemplate menu) : procedure_(procedure) {
    // The loop ends when this window is destroyed, not when a message box shown before it
    // appeared happens to be the last window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    setWindowTitle("Brimolax");
    client_ = new QtClientArea(*this);
    setCentralWidget(client_);
    // A widget of the bar rather than its message: hovering a menu item, which shows the
    // item's (empty) tip there, then leaves the line alone.
    status_ = new QLabel(statusBar());
    // A long line is cut at the window's edge: it never widens the window nor moves the
    // client area.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status_, 1);
    buildMenu(menu);
    resize(kDefaultWidth, kDefaultHeight);
}

void QtMainWindow::buildMenu(MenuTemplate menu) {
    std::vector<QMenu*> open;
    for (const MenuEntry& entry : menu) {
        switch (entry.kind) {
            case MenuEntryKind::Popup: {
                const QString text = QString::fromStdString(markedMenuText(entry));
                open.push_back(open.empty() ? menuBar()->addMenu(text) : open.back()->addMenu(text));
                break;
            }
            case MenuEntryKind::EndPopup:
                if (!open.empty()) open.pop_back();
                break;
            case MenuEntryKind::Separator:
                if (!open.empty()) open.back()->addSeparator();
                break;
            case MenuEntryKind::Item: {
                if (open.empty()) break;
                QAction* action = open.back()->addAction(QString::fromStdString(markedMenuText(entry)));
                if (entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
                const int id = entry.commandId;
                actions_[id] = action;
                connect(action, &QAction::triggered, this, [this, action, id] {
                    // Only the commands set check marks, as on the original platform: undo
                    // the toggle Qt makes by itself on a click.
                    if (action->isCheckable()) action->setChecked(!action->isChecked());
                    runCommand(id);
                });
                break;
            }
        }
    }
    // F10 opens the first menu, as on other desktops; Alt+letter comes with the mnemonics.
    auto* openMenuBar = new QShortcut(Qt::Key_F10, this);
    connect(openMenuBar, &QShortcut::activated, this, [this] {
        if (!menuBar()->isEnabled() || menuBar()->actions().isEmpty()) return;
        menuBar()->setActiveAction(menuBar()->actions().first());
    });
}

bool QtMainWindow::start() {
    created_ = procedure_.create(*this);
    if (!created_) {
        // The half-made window is destroyed: its release finds only what was made.
        destroyed_ = true;
        procedure_.destroy(*this);
        return false;
    }
    // Where the last run left the window; the first run opens maximised (without a window
    // manager "maximised" means nothing, and the screen's size stands in).
    if (restoreGeometry(rememberedGeometry())) {
        show();
    } else {
        if (screen()) setGeometry(screen()->availableGeometry());
        showMaximized();
    }
    invalidateAll(true);
    client_->setFocus();
    return true;
}

void QtMainWindow::setLeastClientSize(int width, int height) {
    QSize least(width, height);
    // A screen too small for it still shows the whole window: its title bar, menu bar and
    // status bar included.
    if (screen()) {
        const QSize available = screen()->availableGeometry().size();
        const int aroundClient = style()->pixelMetric(QStyle::PM_TitleBarHeight) + menuBar()->sizeHint().height() +
                                 statusBar()->sizeHint().height();
        least = least.boundedTo({available.width(), available.height() - aroundClient});
    }
    client_->setMinimumSize(least);
}

QAction* QtMainWindow::menuAction(int commandId) const {
    const auto found = actions_.find(commandId);
    return found == actions_.end() ? nullptr : found->second;
}

void QtMainWindow::messageBox(std::string_view text, const char* caption, MessageIcon icon) {
    // The window is closing once the command returns: nobody is there to read it.
    if (closePending_) return;
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    QString::fromUtf8(caption ? caption : kDefaultCaption),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, owner());
    box.exec();
}

void QtMainWindow::aboutBox(const std::string& caption, std::string_view text) {
    const QString toolkit = QString("\n\nQt %1 (built with Qt %2)").arg(qVersion(), QT_VERSION_STR);
    QMessageBox::about(owner(), QString::fromStdString(caption),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())) + toolkit);
}

void QtMainWindow::dialogBox(const DialogTemplate& dialog, DialogProcedure& procedure) {
    QtDialog box(dialog, procedure, owner());
    box.run();
}

void QtMainWindow::invalidate(const Rect& rect, bool erase) {
    addToRepaintRegion(clientRect(), rect, erase, waiting_);
    client_->update(QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void QtMainWindow::invalidateAll(bool erase) {
    addToRepaintRegion(clientRect(), clientRect(), erase, waiting_);
    client_->update();
}

QWidget* QtMainWindow::owner() {
    // A box shown from inside a dialog belongs to that dialog, so it comes up above it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return isVisible() ? this : nullptr;
}

Rect QtMainWindow::clientRect() const {
    return {0, 0, frame_.width, frame_.height};
}

int QtMainWindow::screenBitsPerPixel() const {
    return screen() ? screen()->depth() : 32;
}

std::optional<std::string> QtMainWindow::chooseSaveFile(const SaveFileRequest& request) {
    const QString title = QString::fromStdString(request.title);
    QFileDialog dialog(this, title);
    // Its own folder, not the last one any file dialog of the process visited.
    const QString folder = rememberedFolder(title);
    dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << QString::fromStdString(filter.caption + " (" + filter.pattern + ")");
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name typed without an extension takes the one of the file type shown.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, filters](const QString& chosen) {
        const qsizetype k = filters.indexOf(chosen);
        if (k < 0) return;
        const std::string& pattern = request.filters[static_cast<std::size_t>(k)].pattern;
        const std::size_t dot = pattern.rfind('.');
        if (dot != std::string::npos) dialog.setDefaultSuffix(QString::fromStdString(pattern.substr(dot + 1)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    rememberFolder(title, QFileInfo(chosen).absolutePath());
    return chosen.toStdString();
}

void QtMainWindow::checkMenuItem(int commandId, bool checked) {
    QAction* action = menuAction(commandId);
    if (!action) return;
    action->setCheckable(true);
    action->setChecked(checked);
}

void QtMainWindow::setCapture() {
    client_->grabMouse();
}

void QtMainWindow::releaseCapture() {
    client_->releaseMouse();
}

void QtMainWindow::setCursor(CursorShape shape) {
    switch (shape) {
        case CursorShape::Arrow:
            client_->setCursor(Qt::ArrowCursor);
            break;
        case CursorShape::SizeNS:
            client_->setCursor(Qt::SizeVerCursor);
            break;
        case CursorShape::SizeNWSE:
            client_->setCursor(Qt::SizeFDiagCursor);
            break;
    }
}

void QtMainWindow::createEditControl() {
    if (edit_) return;
    edit_ = new QLineEdit("Tmin Text", client_);
    edit_->setGeometry(0, 0, 0, 0);
    edit_->show();
}

void QtMainWindow::moveEditControl(const Rect& rect) {
    if (edit_) edit_->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

void QtMainWindow::setEditText(const std::string& text) {
    if (edit_) edit_->setText(QString::fromStdString(text));
}

std::string QtMainWindow::editText() const {
    return edit_ ? edit_->text().toStdString() : std::string();
}

void QtMainWindow::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtMainWindow::closeWindow() {
    if (destroyed_) return;
    destroyed_ = true;
    if (isVisible()) rememberGeometry(saveGeometry());
    if (created_) procedure_.destroy(*this);
    hide();
    QCoreApplication::exit(0);
}

void QtMainWindow::setStatusText(const std::string& text) {
    const QString line = QString::fromStdString(text);
    if (status_->text() != line) status_->setText(line);
}

QString QtMainWindow::statusText() const {
    return status_->text();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
    if (progress_) {
        // The state is in use by the command under way: only when the user agrees is its
        // work stopped and the window closed after it; otherwise the work goes on.
        event->ignore();
        if (!closePending_ && !askingToClose_ && userAgreesToStopWork()) {
            closePending_ = true;
            progress_->cancel();
        }
        return;
    }
    closeWindow();
    event->accept();
}

bool QtMainWindow::userAgreesToStopWork() {
    askingToClose_ = true;
    QMessageBox question(
        QMessageBox::Question, "Brimolax",
        progress_->windowTitle() + " is still running.\nStop it and close the window? What it has done so far is lost.",
        QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    const bool agreed = question.exec() == QMessageBox::Yes;
    askingToClose_ = false;
    return agreed;
}

void QtMainWindow::runCommand(int commandId) {
    // The work under way owns the state: a shortcut cannot start a command meanwhile.
    if (!alive() || progress_) return;
    procedure_.command(*this, commandId);
    if (closePending_) closeWindow();
}

bool QtMainWindow::runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) {
    QtProgressDialog dialog(this, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    progress_ = &dialog;
    const std::string name(caption);
    const QString lineBefore = status_->text();
    connect(&dialog, &QtProgressDialog::progressed, this,
            [this, name](long done, long total) { setStatusText(progressStatusText(name, done, total, "series")); });
    // The work owns the state: no command, click or key may reach it meanwhile.
    menuBar()->setEnabled(false);
    client_->setEnabled(false);
    const bool cancelled = dialog.run(work);
    menuBar()->setEnabled(true);
    client_->setEnabled(true);
    client_->setFocus();
    progress_ = nullptr;
    // The count is over with the work: what comes next (the statistics box) stands under
    // the line the work started from.
    status_->setText(lineBefore);
    client_->update();
    return cancelled;
}

void QtMainWindow::resizeFrame(int width, int height) {
    // The class asks for a full repaint whenever the size changes.
    frame_ = PixelBuffer(width, height);
    // On a screen of more device pixels than client pixels the views are drawn a second
    // time at its resolution; the framebuffer stays the picture at 1.0, which Save image
    // writes and the tests compare, whatever the screen.
    sharpScale_ = client_->devicePixelRatioF();
    sharpFrame_ = sharpScale_ != 1.0 ? PixelBuffer(ScaledSurface::deviceSize(width, sharpScale_),
                                                   ScaledSurface::deviceSize(height, sharpScale_))
                                     : PixelBuffer();
    waiting_ = RepaintRegion{};
    addToRepaintRegion(clientRect(), clientRect(), true, waiting_);
}

void QtMainWindow::repaintWaiting(const QRegion& exposed) {
    // An exposed part is erased as a new one would be, unless it joins a repaint that
    // asked not to erase (the keep-picture request).
    const bool erase = waiting_.empty() || waiting_.erase;
    for (const QRect& part : exposed)
        addToRepaintRegion(clientRect(), {part.left(), part.top(), part.right() + 1, part.bottom() + 1}, erase,
                           waiting_);
    // Background work owns the state it works on: the picture on screen stays as it is,
    // and what waits is painted once the work is over.
    if (!alive() || progress_) return;
    const auto paint = [this](Surface& surface) { procedure_.paint(*this, surface); };
    if (sharpScale_ != 1.0)
        paintRegion(frame_, sharpFrame_, sharpScale_, waiting_, paint);
    else
        paintRegion(frame_, waiting_, paint);
}
