#pragma once

#include "Application.h"

#include <QTest>

// Runs a Qt Test class under the program's own application object, so that titles, icon and
// failure handling are the real ones.
#define ORMIQUANTA_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        Application::useQtEventDispatcher();                                                       \
        Application application(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
