#pragma once
// The main window: the player, the list of opened files, the Open dialog and the menu.
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "player/WindowsMediaPlayer.h"
#include <string>
#include <vector>

class TForm1 : public TForm {
public:
    TWindowsMediaPlayer* wmp1 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* N7 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* N6 = nullptr;
    TImageList* ImageList1 = nullptr;
    TListBox* list = nullptr;

    void N2Click(TObject* Sender);
    void N4Click(TObject* Sender);
    void N7Click(TObject* Sender);
    void N6Click(TObject* Sender);
    void listDblClick(TObject* Sender);
    void FormDropFiles(const std::vector<std::string>& files);

    explicit TForm1(TComponent* Owner);

    const char* ClassName() const override { return "TForm1"; }
    const PublishedTable& Published() const override;

private:
    // Plays the file, then its path joins the list, byte for byte.
    void OpenFile(const std::string& path);
};

extern TForm1* Form1;
