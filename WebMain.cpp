#include "Application.h"
#include "Unit1.h"

int main()
{
    // The page lives on after main returns: the browser's event loop runs the window from here.
    static Application application;
    static TForm1 Form1;
    Form1.show();
    return 0;
}
