#pragma once

#include "FormUnderTest.h"

#include <QObject>
#include <QTest>

#include <memory>

// A Qt Test class whose every test function starts with a fresh main window, shown, with its
// instruction message dismissed.
class FormTestCase : public QObject {
    Q_OBJECT

protected:
    FormUnderTest& window() { return *window_; }

private slots:
    void init()
    {
        window_ = std::make_unique<FormUnderTest>();
        const QString problem = window_->waitUntilReady();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanup() { window_.reset(); }

private:
    std::unique_ptr<FormUnderTest> window_;
};
