#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/KeyboardLoan.h"
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QFileSystemModel>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {
using Option = TOpenDialog::Option;


constexpr IdentTable<Option, 3> kOptions = {{"ofHideReadOnly", Option::ofHideReadOnly},
                                            {"ofAllowMultiSelect", Option::ofAllowMultiSelect},
                                            {"ofEnableSizing", Option::ofEnableSizing}};
}

// Selects the whole name the dialog offers whenever its field gets the keyboard still holding it, so
// that typing replaces it. The dialog puts the name back, unselected, once it has listed the folder,
// and under a window manager that can come before the dialog is made active.
class TOpenDialog::OfferedName final : public QObject {
public:
    explicit OfferedName(QLineEdit& field) : QObject(&field), field_(field) { field.installEventFilter(this); }
    void Offer(const QString& name)
    {
        offered_ = name;
        if (field_.text() == offered_)
            field_.selectAll();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A click places the cursor where the user wants it.
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason
            && !offered_.isEmpty() && field_.text() == offered_)
            field_.selectAll();
        return false;
    }

private:
    QLineEdit& field_;
    QString offered_;
};

namespace {

// Qt's dialog gives the size, type and date columns of its file list fixed widths that cut what they
// show ("34.…KiB", "3 Jan 2…1:38:46"): they are kept as wide as the rows in view need, and the first
// folder listed makes the dialog wide enough to show them, never past its screen.
class ColumnsInView final : public QObject {
public:
    ColumnsInView(QFileDialog& dialog, QTreeView& files, QFileSystemModel& model)
        : QObject(&dialog), dialog_(dialog), files_(files)
    {
        for (int column = 1; column < files.header()->count(); ++column)
            files.header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        // Queued: the folder's rows are laid out after the signal.
        connect(&model, &QFileSystemModel::directoryLoaded, this, [this] { FitOnce(); }, Qt::QueuedConnection);
    }

private:
    void FitOnce()
    {
        const int missing = files_.header()->length() + files_.verticalScrollBar()->sizeHint().width()
            + 2 * files_.frameWidth() - files_.width();
        if (missing <= 0 || std::exchange(sized_, true))
            return; // the user's size is kept from then on
        // Wider about its middle, as it was centred over the window, and two thirds as tall.
        const QRect room = dialog_.screen()->availableGeometry();
        const QSize frame = dialog_.frameGeometry().size() - dialog_.size();
        const int width = std::min(dialog_.width() + missing, room.width() - frame.width());
        const int height = std::clamp(width * 2 / 3, dialog_.height(), std::max(dialog_.height(), room.height() - frame.height()));
        const QPoint at = dialog_.pos() - QPoint(width - dialog_.width(), height - dialog_.height()) / 2;
        dialog_.resize(width, height);
        dialog_.move(std::clamp(at.x(), room.left(), room.right() + 1 - width - frame.width()),
                     std::clamp(at.y(), room.top(), room.bottom() + 1 - height - frame.height()));
    }

    QFileDialog& dialog_;
    QTreeView& files_;
    bool sized_ = false;
};

} // namespace

// Qt's dialog reads a name holding a double quote as a list of quoted names ("a" "b"), so a file
// whose own name has quotes could be neither typed nor offered: Open stayed greyed, or Enter said
// "File not found" of a piece of it. Where Qt's reading names a file that is not there, a name
// field naming an existing file as it stands is that file; otherwise (a list of files that are
// there, a click in the list, a folder) Qt's reading holds.
class TOpenDialog::NamesAsTheyStand final : public QFileDialog {
public:
    explicit NamesAsTheyStand(QWidget* parent) : QFileDialog(parent)
    {
        setOption(QFileDialog::DontUseNativeDialog); // before the name field and buttons are looked for
        field_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field_)
            connect(field_, &QLineEdit::textChanged, this, [this] { KeepOpenEnabled(); });
    }

    QLineEdit* NameField() const { return field_; }
    QStringList Chosen() const { return taken_.isEmpty() ? selectedFiles() : QStringList{taken_}; }

    void accept() override
    {
        const QStringList read = selectedFiles();
        const bool filesThere = std::all_of(read.begin(), read.end(), [](const QString& name) { return IsFile(QFileInfo(name)); });
        taken_ = filesThere ? QString() : NamedFile();
        if (taken_.isEmpty())
            QFileDialog::accept();
        else
            QDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The buttons are made anew as the mode is set; by now they are the ones shown.
        if (QPushButton* open = OpenButton())
            open->installEventFilter(this);
        QFileDialog::showEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt greys Open again whenever it reads the field afresh (the folder listed, a selection).
        if (event->type() == QEvent::EnabledChange && watched == OpenButton())
            KeepOpenEnabled();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    // The existing file (not a folder) the name field names, spaces and quotes and all; empty if none.
    QString NamedFile() const
    {
        if (!field_ || field_->text().isEmpty())
            return {};
        const QFileInfo file(directory(), field_->text());
        return IsFile(file) ? file.absoluteFilePath() : QString();
    }

    static bool IsFile(const QFileInfo& file) { return file.exists() && !file.isDir(); } // FIFOs and devices too

    QPushButton* OpenButton() const
    {
        auto* buttons = findChild<QDialogButtonBox*>();
        return buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    }

    void KeepOpenEnabled()
    {
        QPushButton* open = OpenButton();
        if (open && !open->isEnabled() && !NamedFile().isEmpty())
            open->setEnabled(true);
    }

    QLineEdit* field_ = nullptr;
    QString taken_;
};

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name != "Options")
        return TComponent::ReadProperty(name, value, reader);
    Options.clear();
    for (const std::string& option : value.AsSet())
        Options.insert(IdentValue(option, kOptions));
    return true;
}

bool TOpenDialog::Execute()
{
    if (!dialog_) {
        // Qt's own dialog: the same on every desktop, and it lives as long as this component.
        // Qt's dialog has no read-only box, so ofHideReadOnly holds by itself.
        QWidget* parent = Application->MainForm() ? Application->MainForm()->Window() : nullptr;
        dialog_ = std::make_unique<NamesAsTheyStand>(parent);
        dialog_->setAcceptMode(QFileDialog::AcceptOpen);
        dialog_->setFileMode(Options.contains(Option::ofAllowMultiSelect) ? QFileDialog::ExistingFiles
                                                                          : QFileDialog::ExistingFile);
        dialog_->setSizeGripEnabled(Options.contains(Option::ofEnableSizing));
        // Any file can be chosen, FIFOs and devices too. Qt's dialog leaves them out unless told,
        // and then takes a typed name of one or not depending on whether it has read the folder yet.
        dialog_->setFilter(dialog_->filter() | QDir::System);
        if (auto* field = dialog_->NameField())
            offeredName_ = new OfferedName(*field);
        auto* files = dialog_->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (auto* model = files ? qobject_cast<QFileSystemModel*>(files->model()) : nullptr)
            new ColumnsInView(*dialog_, *files, *model);
    }
    if (!FileName.empty()) {
        // In the folder of the name offered, the name selected.
        const QString name = QFile::decodeName(QByteArray::fromStdString(FileName));
        dialog_->setDirectory(QFileInfo(name).absolutePath());
        dialog_->selectFile(name);
        if (offeredName_)
            offeredName_->Offer(QFileInfo(name).fileName());
    }
    const int result = ExecModal(*dialog_);
    // A name typed and taken with Enter leaves the name field's completion list on screen, where it
    // would swallow the next click in the window.
    for (QCompleter* completer : dialog_->findChildren<QCompleter*>())
        if (completer->popup())
            completer->popup()->hide();
    if (result != QDialog::Accepted)
        return false;

    const QStringList chosen = dialog_->Chosen();
    if (chosen.empty())
        return false;
    FileName = QFile::encodeName(chosen.front()).toStdString();
    return true;
}

void ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Application->Title),
                    QString::fromStdString(text), QMessageBox::Ok);
    ExecModal(box);
}
