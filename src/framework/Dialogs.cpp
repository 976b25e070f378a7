/*
 * Shows the program's dialogs: plain message boxes, a message dialog with up to three buttons, an
 * open-file chooser and a colour picker. Each is parented to the main window when there is one,
 * otherwise to the active window. When testing is enabled, each public function describes its
 * dialog to the testing layer and uses the recorded answer instead of showing anything.
 * FileChooser treats names starting with ":" as files of the folder shown: InFolderShown rewrites
 * them, UpdateOpen re-decides the Open button after the toolkit's own checks, and accept opens
 * folders or reports missing files itself.
 */
#include "framework/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>

#include "framework/DialogsPrivate.h"
#include "framework/Files.h"
#include "framework/Placement.h"
#include "framework/QtConvert.h"
#include "framework/Testing.h"

namespace fw {

namespace detail {

MessageBox::MessageBox(QWidget* parent) : Centred(parent) {
    setTextFormat(Qt::PlainText);
}

void MessageBox::SetExplanation(const QString& text) {
    setInformativeText(text);
    // The toolkit gives the explanation a label of its own, read as markup
    // whatever the box's format.
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setTextFormat(Qt::PlainText);
    }
}

QString FileChooser::FolderShown() const {
    // The list's root, not directory(): in the view of the drives the root is
    // "", which directory() turns into the process's working folder.
    const auto* model = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    // If the toolkit's model cannot be found by name, the dialog's directory() is used instead.
    const QString root = model ? model->rootPath() : directory().path();
    return root.isEmpty() ? QString() : QDir(root).absolutePath();
}

// Only names starting with ":" are rewritten; the others stay as the toolkit gave them. With
// folder "/home/a", ":x.txt" becomes "/home/a/:x.txt"; with folder "/", no second slash is added,
// giving "/:x.txt".
bool FileChooser::InFolderShown(QStringList& files) const {
    const QString folder = FolderShown();
    bool resource = false;
    for (QString& f : files) {
        if (!f.startsWith(u':')) continue;
        resource = true;
        f = folder.isEmpty()
                ? QString()
                : folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + f;
    }
    return resource;
}

void FileChooser::showEvent(QShowEvent* e) {
    Centred::showEvent(e);
    // If any of the four widgets is missing, hooked_ stays false, so the next show tries to
    // connect again.
    if (hooked_) return;
    // The toolkit makes its widgets when the dialog is first shown. These come
    // after its own checks, on every change of the name or of the selection;
    // it checks nothing when the folder shown changes, with the name kept.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = findChild<QListView*>(QStringLiteral("listView"));
    auto* model = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (!name || !list || !list->selectionModel() || !model) return;
    hooked_ = true;
    connect(name, &QLineEdit::textChanged, this, &FileChooser::UpdateOpen);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileChooser::UpdateOpen);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FileChooser::UpdateOpen);
    connect(model, &QFileSystemModel::rootPathChanged, this, &FileChooser::UpdateOpen);
}

void FileChooser::UpdateOpen() {
    QStringList files = selectedFiles();
    // With no ":" name chosen, the button is left exactly as the toolkit set it.
    if (!InFolderShown(files)) return;
    auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!open) return;
    // An empty path (no folder shown) never exists, so Open stays disabled for it.
    open->setEnabled(std::all_of(files.cbegin(), files.cend(),
                                 [](const QString& f) { return QFileInfo::exists(f); }));
}

void FileChooser::accept() {
    const QStringList names = selectedFiles();
    QStringList files = names;
    const bool resource = InFolderShown(files);
    // Stored before either branch, so Chosen() also holds ordinary names after a plain accept.
    chosen_ = files;
    if (!resource) {
        QFileDialog::accept();
        return;
    }
    // What the toolkit does with a name it takes for a file: a folder is
    // opened, a missing file is said, in the toolkit's own words.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& f = files[i];
        QFileInfo info(f);
        if (!info.exists()) {
            // With no folder shown the name is no file, and is said as typed.
            const QString missing = f.isEmpty() ? names[i].section(u'/', -1) : info.fileName();
            MessageBox box(this);
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(windowTitle());
            box.setText(QFileDialog::tr("%1\nFile not found.\nPlease verify the "
                                        "correct file name was given.")
                            .arg(missing));
            box.setStandardButtons(QMessageBox::Ok);
            box.exec();
            return;
        }
        if (info.isDir()) {
            // The dialog stays open on that folder, with the typed name cleared.
            setDirectory(f);
            if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clear();
            return;
        }
    }
    // QDialog::accept rather than QFileDialog::accept, so the toolkit's own checks on the name are
    // not run again.
    QDialog::accept();
}

}  // namespace detail

namespace {

// Every dialog belongs to the main window and is centred over it, whichever of
// the program's windows (the palette, say) is active.
QWidget* DialogParent() {
    if (QWidget* main = detail::DocumentWindowWidget()) return main;
    // May be null, in which case the box has no parent.
    return QApplication::activeWindow();
}

using detail::MessageBox;

}  // namespace

void MsgBox(const String& text) {
    if (testing::Enabled()) {
        // Offered with a single "OK" button; whatever answer is recorded is not used.
        testing::Detail::TakeAnswer({testing::DialogKind::MsgBox, text, "", "", 0, {"OK"}});
        return;
    }
    MessageBox box(DialogParent());
    box.setText(Q(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageDialog::MessageDialog() {
    ActionButton.Caption = "OK";
    ActionButton.Visible = true;
    ActionButton.Default = true;
    AlternateActionButton.Caption = "Don't Save";
    CancelButton.Caption = "Cancel";
    CancelButton.Cancel = true;
}

MessageDialogButton* MessageDialog::ShowModal() {
    if (testing::Enabled()) {
        testing::ShownDialog shown{
            testing::DialogKind::MessageDialog, Message, Explanation, Title, Icon, {}};
        for (auto* b : {&ActionButton, &AlternateActionButton, &CancelButton}) {
            if (b->Visible) shown.buttons.push_back(b->Caption);
        }
        auto answer = testing::Detail::TakeAnswer(shown);
        using B = testing::Answer::Button;
        // With no recorded answer, the result is Cancel when Cancel is shown, otherwise no button.
        B which = answer ? answer->button : (CancelButton.Visible ? B::Cancel : B::None);
        // A recorded button that is not visible gives nullptr.
        if (which == B::Action && ActionButton.Visible) return &ActionButton;
        if (which == B::Alternate && AlternateActionButton.Visible) return &AlternateActionButton;
        if (which == B::Cancel && CancelButton.Visible) return &CancelButton;
        return nullptr;
    }
    MessageBox box(DialogParent());
    // Icon 1 is a warning, 2 critical, 3 a question; any other value gives information.
    switch (Icon) {
        case 1:
            box.setIcon(QMessageBox::Warning);
            break;
        case 2:
            box.setIcon(QMessageBox::Critical);
            break;
        case 3:
            box.setIcon(QMessageBox::Question);
            break;
        default:
            box.setIcon(QMessageBox::Information);
            break;
    }
    if (!Title.empty()) box.setWindowTitle(Q(Title));
    box.setText(Q(Message));
    if (!Explanation.empty()) box.SetExplanation(Q(Explanation));
    QPushButton* action = nullptr;
    QPushButton* alternate = nullptr;
    QPushButton* cancel = nullptr;
    if (ActionButton.Visible)
        action = box.addButton(Q(ActionButton.Caption), QMessageBox::AcceptRole);
    if (AlternateActionButton.Visible) {
        alternate = box.addButton(Q(AlternateActionButton.Caption), QMessageBox::DestructiveRole);
    }
    if (CancelButton.Visible) {
        cancel = box.addButton(Q(CancelButton.Caption), QMessageBox::RejectRole);
        // Escape maps to Cancel only when Cancel is shown.
        box.setEscapeButton(cancel);
    }
    if (action) box.setDefaultButton(action);
    box.exec();
    // If the box closes without any of these three buttons clicked, the result is nullptr.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == action) return &ActionButton;
    if (clicked && clicked == alternate) return &AlternateActionButton;
    if (clicked && clicked == cancel) return &CancelButton;
    return nullptr;
}

// The argument is ignored.
std::shared_ptr<FolderItem> GetOpenFolderItem(const String&) {
    // It starts in the program's folder: a picture chosen there is found again
    // when the layout that names it is opened.
    const String folder = detail::ProgramFolder();
    if (testing::Enabled()) {
        testing::ShownDialog shown{testing::DialogKind::OpenFile, "", "", "", 0, {}};
        shown.folder = folder;
        auto answer = testing::Detail::TakeAnswer(shown);
        // A missing answer or an empty path counts as cancelled.
        if (!answer || answer->path.empty()) return nullptr;
        return New<FolderItem>(answer->path);
    }
    detail::FileChooser dialog(DialogParent(), QString(), Q(folder));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Chosen() gives paths with ":" names already rewritten as files of the folder shown.
    if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return nullptr;
    QString path = dialog.Chosen().constFirst();
    if (path.isEmpty()) return nullptr;
    return New<FolderItem>(S(path));
}

bool SelectColor(Color& colour, const String& prompt) {
    if (testing::Enabled()) {
        auto answer =
            testing::Detail::TakeAnswer({testing::DialogKind::SelectColor, prompt, "", "", 0, {}});
        if (!answer || !answer->accepted) return false;
        // Only the low 24 bits of the recorded colour are kept.
        colour = answer->colour & 0xFFFFFF;
        return true;
    }
    detail::Centred<QColorDialog> dialog(QColor(Red(colour), Green(colour), Blue(colour)),
                                         DialogParent());
    if (!prompt.empty()) dialog.setWindowTitle(Q(prompt));
    if (dialog.exec() != QDialog::Accepted) return false;
    QColor chosen = dialog.selectedColor();
    if (!chosen.isValid()) return false;
    // Any alpha chosen in the dialog is dropped; only red, green and blue are returned.
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

}  // namespace fw
