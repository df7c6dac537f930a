#include "ui/Unit1.h"
#include "platform/com/WideText.h"
#include <cstdlib>

TForm1* Form1 = nullptr;

const PublishedTable& TForm1::Published() const
{
    static const PublishedTable table = PublishedTable::Builder<TForm1>()
                                            .Field("wmp1", &TForm1::wmp1)
                                            .Field("OpenDialog1", &TForm1::OpenDialog1)
                                            .Field("MainMenu1", &TForm1::MainMenu1)
                                            .Field("N1", &TForm1::N1)
                                            .Field("N2", &TForm1::N2)
                                            .Field("N3", &TForm1::N3)
                                            .Field("N4", &TForm1::N4)
                                            .Field("N7", &TForm1::N7)
                                            .Field("N5", &TForm1::N5)
                                            .Field("N6", &TForm1::N6)
                                            .Field("ImageList1", &TForm1::ImageList1)
                                            .Field("list", &TForm1::list)
                                            .Method("N2Click", &TForm1::N2Click)
                                            .Method("N4Click", &TForm1::N4Click)
                                            .Method("N7Click", &TForm1::N7Click)
                                            .Method("N6Click", &TForm1::N6Click)
                                            .Method("listDblClick", &TForm1::listDblClick);
    return table;
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    OnDropFiles = [this](const std::vector<std::string>& files) { FormDropFiles(files); };
}

// Open: the chosen file plays, then its path joins the list.
void TForm1::N2Click(TObject*)
{
    if (OpenDialog1->Execute())
        OpenFile(OpenDialog1->FileName);
}

// Files dropped on the player or the list: the first one opens, as Open takes the first of several chosen.
void TForm1::FormDropFiles(const std::vector<std::string>& files)
{
    OpenFile(files.front());
}

void TForm1::OpenFile(const std::string& path)
{
    wmp1->URL = WideFromBytes(path);
    list->Items().Add(path);
}

// Exit: at once, with status 1.
void TForm1::N4Click(TObject*)
{
    std::exit(1);
}

// Close: the player lets go of its media; the list stays.
void TForm1::N7Click(TObject*)
{
    wmp1->close();
}

// About: "Автор" and a name that reads after it, as a signature does.
void TForm1::N6Click(TObject*)
{
    ShowMessage("Kavrel 1.0\nАвтор Kavrel Team");
}

// Double-click: the selected entry plays again.
void TForm1::listDblClick(TObject*)
{
    wmp1->URL = WideFromBytes(list->Items()[list->ItemIndex()]);
}
