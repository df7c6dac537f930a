/*
 * Enters the built-in classes in the reader's table; a description naming a class that neither
 * this nor the program registered fails with "not found".
 */
#include "platform/vcl/StandardClasses.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Reader.h"
#include "platform/vcl/StdCtrls.h"

void RegisterStandardClasses()
{
    RegisterComponentClass<TListBox>("TListBox");
    RegisterComponentClass<TOpenDialog>("TOpenDialog");
    RegisterComponentClass<TMainMenu>("TMainMenu");
    RegisterComponentClass<TMenuItem>("TMenuItem");
    RegisterComponentClass<TImageList>("TImageList");
}
