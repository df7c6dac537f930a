#pragma once
// The application object and the form class.
#include "platform/vcl/Classes.h"
#include "platform/vcl/FileDrop.h"
#include "platform/vcl/Published.h"
#include "platform/vcl/SysUtils.h"
#include <QMainWindow>
#include <exception>
#include <memory>

class QApplication;
class TControl;
class TMainMenu;

// Show commands a launcher may pass; only these two are told apart.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINNOACTIVE = 7;
// The show command the process was started with.
extern int CmdShow;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

class TForm : public TComponent {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // The class name the form's description must carry, and the fields and handlers it may bind.
    virtual const char* ClassName() const = 0;
    virtual const PublishedTable& Published() const = 0;

    QMainWindow* Window() const { return window_.get(); }
    TWindowState WindowState = TWindowState::wsNormal;
    TMainMenu* Menu = nullptr;
    // The screen resolution the description was made at; its pixel sizes are scaled from it.
    int PixelsPerInch = 96;
    // Local files dropped on the form's controls. Set before the description is read, it makes
    // the controls take such drops; without it they take none.
    TDropFilesEvent OnDropFiles;

    // Reads the description stored as the resource named after the class, upper-cased.
    void ReadDescription();
    // Activates the controls, then shows the window as the show command and WindowState say; on
    // the first show the first control in tab order that can take the keyboard has it.
    void Show(int showCommand);
    // The control that has the keyboard in this window (kept while another window is active).
    TControl* ActiveControl() const;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    bool AcceptChild(TComponent* child) override;
    void Loaded() override;

private:
    class ClientArea;
    std::unique_ptr<QMainWindow> window_;
    ClientArea* client_;
    std::vector<TControl*> controls_;
    std::vector<TControl*> tabOrder_;
    bool shown_ = false;
    QRect designBounds_;
    int fontHeight_ = 0; // as described: negative, the character height in pixels at PixelsPerInch

    DropUse AnswerDrop(const std::vector<std::string>& files, DropStep step);
    void ReadFontProperty(const std::string& name, const PropertyValue& value);
    void ApplyFontHeight();
    void ScaleToScreen();
    void ArrangeControls();
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    std::string Title;
    TForm* MainForm() const { return mainForm_; }

    // Prepares the toolkit, the thread's COM apartment and the program's name, version and icon.
    void Initialize();

    template <class F>
    void CreateForm(F*& reference)
    {
        reference = new F(this);
        if (!mainForm_)
            mainForm_ = reference;
        reference->ReadDescription();
    }

    // Shows the main form and runs the message loop until it closes.
    void Run();

    // The error box: the message with a full stop added as needed, the title, a stop icon, OK.
    void ShowException(const Exception& e);
    // The message loop's catch-all: shows whatever escaped a handler.
    void HandleException(std::exception_ptr error) noexcept;
    // Destroys the forms; the toolkit stays.
    void DestroyForms();

private:
    std::unique_ptr<QApplication> qt_;
    TForm* mainForm_ = nullptr;
};

extern TApplication* Application;

// Ends the run: the forms go, each with what it holds (the player stops its engine). The toolkit is
// left to the process's end, as the Exit command leaves it: taking it down costs tens of
// milliseconds after the window has closed and frees nothing the system does not.
void DoneApplication();

// The text the error box shows for a message.
std::string ErrorBoxText(const std::string& message);
