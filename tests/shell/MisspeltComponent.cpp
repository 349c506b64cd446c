// Never built: only compiled by the tests ShellComponentName_*, to show that a name the layout
// does not have is a compile error. With SPELT_RIGHT the same lines name a component that is
// there, and compile, so that the failure is the misspelt name's and nothing else's.
#include "FormLayout.h"

#ifdef SPELT_RIGHT
constexpr std::string_view name = shell::component("Label1").name;
#else
constexpr std::string_view name = shell::component("Labell").name;
#endif

int main()
{
    return static_cast<int>(name.size());
}
