#include "StandardClasses.h"
#include "Dialogs.h"
#include "ImgList.h"
#include "Menus.h"
#include "Reader.h"
#include "StdCtrls.h"

void RegisterStandardClasses()
{
    RegisterComponentClass<TListBox>("TListBox");
    RegisterComponentClass<TOpenDialog>("TOpenDialog");
    RegisterComponentClass<TMainMenu>("TMainMenu");
    RegisterComponentClass<TMenuItem>("TMenuItem");
    RegisterComponentClass<TImageList>("TImageList");
}
