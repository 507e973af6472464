/*
 * Routes Qt's model-checker warnings into a vector through a global message handler, and stacks
 * two gtest fixtures so the in-memory profile is installed before any list is created and removed
 * only after the list is destroyed. Both globals are shared, so a ModelCheck owns them from its
 * constructor until its destructor restores the earlier handler. ListFixture builds on
 * MemoryProfileFixture, and its SetUp and TearDown call the base in the reverse order of each
 * other.
 */
#pragma once
// Shared set-up of the list tests: an in-memory profile installed as the
// program's profile, and a shown window holding one keyword list.
#include "PlatformProfile.h"
#include "Profile.h"
#include "lists/InputKeywordList.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Collects what Qt's model checker reports.
inline std::vector<QString>* g_modelTestFailures = nullptr;
inline QtMessageHandler g_previousHandler = nullptr;

inline void CollectModelTestMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only non-debug messages in the qt.modeltest category are kept, and only while a ModelCheck
    // is alive. Everything else goes on to the handler that was installed before, so ordinary
    // output still appears.
    if (g_modelTestFailures && context.category && std::string(context.category) == "qt.modeltest" &&
        type != QtDebugMsg)
        g_modelTestFailures->push_back(message);
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel* model) {
        g_modelTestFailures = &m_failures;
        g_previousHandler = qInstallMessageHandler(CollectModelTestMessages);
        // Warning mode makes the tester log its findings instead of aborting, which is what lets
        // the handler collect them. The handler is installed first so checks made while the tester
        // is being constructed are caught too.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck() {
        // The tester is destroyed before the handler is restored, so anything it logs on the way
        // out still lands in m_failures.
        m_tester.reset();
        qInstallMessageHandler(g_previousHandler);
        g_modelTestFailures = nullptr;
    }
    const std::vector<QString>& Failures() const { return m_failures; }

private:
    std::vector<QString> m_failures;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

class MemoryProfileFixture : public ::testing::Test {
protected:
    void SetUp() override { SetAppProfile(&m_profile); }
    void TearDown() override { SetAppProfile(nullptr); }

    int ProfileInt(const std::string& section, const std::string& entry) {
        // -999 shows that the entry was never written.
        return m_profile.GetProfileInt(section, entry, -999);
    }

    CMemoryProfile m_profile;
};

// A keyword list created in a shown window of a fixed size.
class ListFixture : public MemoryProfileFixture {
protected:
    void SetUp() override {
        MemoryProfileFixture::SetUp();
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_list = std::make_unique<CInputKeywordList>();
        m_list->SetRegistrySection("List-A");
        // An ASSERT in SetUp stops the test when the list cannot be created.
        ASSERT_TRUE(m_list->CreateList(m_window.get()));
        m_list->setGeometry(0, 0, 400, 300);
        m_window->show();
        // Lets the show and geometry take effect before a test inspects the view.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The list goes before its parent window, and the profile is removed last, reversing
        // SetUp.
        m_list.reset();
        m_window.reset();
        MemoryProfileFixture::TearDown();
    }

    void SetPhrases(CStringArray phrases) {
        m_list->Model().FillUnrecorded(std::move(phrases));
        // The model is filled first, then the item count is refreshed so the view sees the new
        // rows.
        m_list->RefreshItemCount();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CInputKeywordList> m_list;
};
