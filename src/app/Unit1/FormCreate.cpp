// The creation event of the program's window: what is settled before it is first shown.
#include "MainWindow.h"
#include "StatusBarLink.h"
#include "Unit1.h"

void FormCreate(TForm1& form) {
    CheckCompanion(form);
    LoadLineConfig();
    InitSystemDir();
}
