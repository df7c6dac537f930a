#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/KeyboardLoan.h"
#include "platform/vcl/MenuKeyboard.h"
#include "platform/vcl/NoStoredSettings.h"
#include "platform/vcl/PictureSizes.h"
#include "platform/vcl/VersionInfo.h"
#include "platform/com/Apartment.h"
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>

namespace {
// Qt's own texts (the Open dialog, message box buttons) in the desktop's language; the program's
// captions are its own and are never translated. Without a catalogue for the language they stay
// as Qt has them.
void LoadToolkitTranslations()
{
    auto* qt = new QTranslator(qApp);
    if (qt->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
}

int CmdShow = SW_SHOWNORMAL;

TApplication* Application = new TApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication()
{
    DestroyComponents(); // forms go before the toolkit they live in
}

void TApplication::Initialize()
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "kavrel";
        static char* argv[] = {name, nullptr};
        qt_ = std::make_unique<QApplication>(argc, argv);
    }
    OleCheck(CoInitialize());
    KeepToolkitSettingsInMemory();
    UseKeyboardMenuStyle();
    LoadToolkitTranslations();
    ApplyVersionInfo();
    QApplication::setWindowIcon(IconInSizes(":/MAINICON"));
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show(CmdShow);
    QApplication::exec();
}

std::string ErrorBoxText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void TApplication::ShowException(const Exception& e)
{
    const QString text = QString::fromStdString(ErrorBoxText(e.Message));
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); // no toolkit to show a box with
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(Title), text, QMessageBox::Ok);
    ExecModal(box);
}

void TApplication::HandleException(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            ShowException(e);
        } catch (const std::exception& e) {
            ShowException(Exception(e.what()));
        } catch (...) {
            ShowException(Exception(""));
        }
    } catch (...) {
        // Showing the box itself failed (out of memory): nothing left to report with.
    }
}

void TApplication::DestroyForms()
{
    DestroyComponents();
    mainForm_ = nullptr;
}

void DoneApplication()
{
    Application->DestroyForms();
}
