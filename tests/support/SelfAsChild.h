#pragma once
// main() of a test that starts itself as its child program (with RunChild): run with
// `childArgument` and one more argument, the executable is the child and runs `child`; otherwise
// it runs the test object `Test`.
#include <QApplication>
#include <QTest>
#include <cstring>

namespace testmedia {

template <class Test>
int TestOrChildMain(int argc, char** argv, const char* childArgument, int (*child)(int argc, char** argv))
{
    if (argc == 3 && std::strcmp(argv[1], childArgument) == 0)
        return child(argc, argv);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testmedia
