// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_drop.h"
#include "app/nalvor_doc.h"
#include "commands/command_test_script.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Sends drag and drop events to a plain widget and checks which files FileDrop takes and what
// reading them does to the simulator state. TakesDrag sends only the entry, while Drop requires
// that entry to be accepted before it sends the drop. The document shares the simulator, interface
// and dialogs of the command fixture, so results show up in state and ui.
class FileDropTest : public test::CommandTest
{
protected:
    FileDropTest() { new FileDrop(m_window, m_doc); }

    // Whether the window takes a drag carrying these URLs.
    bool TakesDrag(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts as ignored, so an accepted event means that the window took it.
        enter.ignore();
        QApplication::sendEvent(&m_window, &enter);
        return enter.isAccepted();
    }

    // A drop reaches the window that took the drag's entry.
    void Drop(const QString& file)
    {
        ASSERT_TRUE(TakesDrag({ QUrl::fromLocalFile(file) }));
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(file) });
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_window, &drop);
        // Lets work queued by the drop finish before the test looks at the state.
        QApplication::processEvents();
    }

    QWidget m_window;
    CNalvorDoc m_doc { *sim, ui, dialogs };
};

TEST_F(FileDropTest, TakesOneLocalFileWhileItsReadCommandIsAvailable)
{
    const QUrl patterns = QUrl::fromLocalFile(QStringLiteral("/tmp/colores.in"));
    const QUrl weights = QUrl::fromLocalFile(QStringLiteral("/tmp/colores.w"));
    EXPECT_TRUE(m_window.acceptDrops());
    EXPECT_TRUE(TakesDrag({ patterns }));
    EXPECT_TRUE(TakesDrag({ weights }));
    EXPECT_FALSE(TakesDrag({ patterns, weights }));
    EXPECT_FALSE(TakesDrag({ QUrl(QStringLiteral("https://nalvor.example/colores.in")) }));
    EXPECT_FALSE(TakesDrag({}));

    // The same two files were taken above, so only the run in progress can explain the refusal.
    state.runState = kRunTraining;
    EXPECT_FALSE(TakesDrag({ patterns }));
    EXPECT_FALSE(TakesDrag({ weights }));
}

TEST_F(FileDropTest, DroppedFileIsReadAsTheMenuReadsIt)
{
    const std::string patterns = SamplePatterns("xor.in");
    Drop(QString::fromStdString(patterns));
    EXPECT_EQ(state.patternsLoaded, 1);
    EXPECT_EQ(state.patternCount, 4);
    EXPECT_EQ(state.patternFile, patterns);
    EXPECT_TRUE(ui.events.empty());

    // The drag of a missing file is still taken; its absence is reported when it is read.
    Drop(QString::fromStdString(PathInFolder("missing.w")));
    EXPECT_EQ(ui.events, std::vector<std::string> { "message: El fichero de pesos no existe" });
    EXPECT_EQ(state.weightsLoaded, 0);
}

TEST_F(FileDropTest, NothingIsReadWhileTheCommandIsNotAvailable)
{
    state.runState = kRunRecall;
    // Calls the document directly, without the drag check, so ReadFile itself must refuse during a
    // recall.
    m_doc.ReadFile(QString::fromStdString(SamplePatterns("xor.in")));
    EXPECT_EQ(state.patternsLoaded, 0);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_TRUE(state.currentFile.empty());
}

} // namespace
} // namespace nalvor
