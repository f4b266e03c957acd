// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_dialog.h"
#include "app/application_icon.h"
#include "app/main_frame.h"
#include "app/nalvor_app.h"
#include "app/nalvor_doc.h"
#include "app/run_cycle_driver.h"
#include "app/shell_modal.h"
#include "commands/fields/import_values.h"
#include "core/simulator.h"
#include "dialogs/animation_dialog.h"
#include "dialogs/import_dialog.h"
#include "dialogs/random_weights_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Starts the application over a simulator in memory and checks its window, icon, dialogs, menus
// and run timer. Tests write the simulator's state directly, then trigger menu actions or let the
// event loop run, and read the result from the widgets and the same state. A modal box blocks the
// call that opens it, so its handler is given to WhenModalOpens beforehand, and the handler must
// close the box for the test to go on. The icon test needs no running application object of its
// own and uses no fixture.
class NalvorAppTest : public testing::Test
{
protected:
    NalvorAppTest()
        : m_sim(std::make_unique<Simulator>())
        , m_app(*m_sim)
    {
        EXPECT_TRUE(m_app.InitInstance());
    }

    // The application is built from *m_sim, so the simulator must be declared first and outlive
    // it.
    std::unique_ptr<Simulator> m_sim;
    CNalvorApp m_app;
};

TEST_F(NalvorAppTest, ShowsTheMainWindowWithItsCaptionAndIcon)
{
    EXPECT_TRUE(m_app.MainFrame().isVisible());
    EXPECT_EQ(m_app.MainFrame().windowTitle(), QStringLiteral("MAPAS AUTOORGANIZADOS - Nalvor"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // The application id names the desktop entry that is installed.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(NALVOR_SOURCE_DIR "/packaging/")
        + QGuiApplication::desktopFileName() + QStringLiteral(".desktop")))
        << QGuiApplication::desktopFileName().toStdString();
    // Nothing has asked for a run yet, so the timer must be at rest after the start.
    EXPECT_FALSE(m_app.Driver().IsRunning());
}

TEST(ApplicationIcon, IsTheSvgFileThatIsInstalledForTheDesktop)
{
    const QIcon installed(QStringLiteral(NALVOR_SOURCE_DIR "/packaging/org.nalvor.Nalvor.svg"));
    // The same drawing is compared at two sizes, pixel by pixel, so a change made to only one of
    // the two icons shows up here.
    for (const int size : { 32, 64 }) {
        SCOPED_TRACE(size);
        const QImage image = ApplicationIcon().pixmap(size, size).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image, installed.pixmap(size, size).toImage());
        // A blue neuron in one corner and a red one in the other.
        EXPECT_EQ(image.pixelColor(size / 8, size / 8), QColor(0, 0, 255));
        // The points lie an eighth of the side in from opposite corners: for size 32, (4, 4) and
        // (28, 28); for size 64, (8, 8) and (56, 56).
        EXPECT_EQ(image.pixelColor(size - size / 8, size - size / 8), QColor(255, 0, 0));
    }
}

TEST_F(NalvorAppTest, MessageBoxesAreGreyWithBlackTextAndSpeakSpanish)
{
    QColor background;
    QColor text;
    QString okText;
    // Registered before the box is opened, since information() does not return until the click
    // below closes it. The colours and the text are copied out because the box is gone when they
    // are compared.
    test::WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Makes sure the style has been applied to the box before its colours are read.
        box->ensurePolished();
        background = box->palette().color(box->backgroundRole());
        text = box->palette().color(box->foregroundRole());
        okText = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    QMessageBox::information(&m_app.MainFrame(), QStringLiteral("NALVOR"), QStringLiteral("x"));

    EXPECT_EQ(background, QColor(192, 192, 192));
    EXPECT_EQ(text, QColor(0, 0, 0));
    EXPECT_EQ(okText, QStringLiteral("Aceptar"));
}

// On a dark desktop the system's dialogs keep their grey with black text, and the dialogs added
// since take the desktop's colours.
TEST_F(NalvorAppTest, TheSystemsDialogsAreGreyAndTheNewOnesFollowTheDesktop)
{
    // The palette belongs to the whole application, so it is kept here and put back at the end;
    // otherwise later tests would run with the dark one.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(40, 40, 40));
    // The window text is set by hand so that the expected light colour is exact and not one that
    // QPalette derives from the background.
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    struct Case
    {
        const char* what;
        // A function and not a ready dialog, so that each one is made under the dark palette, in
        // its turn, and destroyed before the next.
        std::function<std::unique_ptr<QDialog>()> make;
        bool grey;
    };
    // The import dialog needs values to open with: a header and one row of two columns are enough.
    const std::string table = "a,b\n1,2\n";
    ImportTable read;
    ASSERT_TRUE(
        ReadImportTable(table, EncodingChoice::Automatic, std::nullopt, std::nullopt, read).Ok());
    const ImportDialogValues values = FirstImportValues("/datos/t.csv", table, read);
    // The flag is true for the dialogs that stay grey with black text whatever the desktop's
    // palette. The import case holds a reference to values, which must therefore live as long as
    // this table.
    const Case cases[] = {
        { "random weights", [] { return std::make_unique<CRandomWeightsDialog>(); }, true },
        { "about", [] { return std::make_unique<CAboutDialog>(); }, true },
        { "file", [] { return std::make_unique<QFileDialog>(); }, true },
        { "import", [&values] { return std::make_unique<CImportDialog>(nullptr, values); }, false },
        { "animation",
            [] { return std::make_unique<CAnimationDialog>(nullptr, AnimationValues {}); }, false },
        { "report's name", [] { return std::make_unique<QInputDialog>(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> dialog = c.make();
        dialog->ensurePolished();
        const QColor background = dialog->palette().color(dialog->backgroundRole());
        const QColor text = dialog->palette().color(dialog->foregroundRole());
        EXPECT_EQ(background, c.grey ? QColor(192, 192, 192) : QColor(40, 40, 40));
        EXPECT_EQ(text, c.grey ? QColor(0, 0, 0) : QColor(230, 230, 230));
    }
    QApplication::setPalette(before);
}

TEST_F(NalvorAppTest, CommandsStartAndStopTheRunCycleTimer)
{
    CNalvorDoc& doc = m_app.MainFrame().Document();
    m_sim->state.runState = kRunTraining;
    // So many iterations that the run cannot end by itself before Abort is triggered; the stop
    // seen below is then the command's doing.
    m_sim->state.totalIterations = 1000000;
    // Any command lets the timer catch up with the state; the sound switch is always available.
    doc.Action(CommandId::Sound)->trigger();
    EXPECT_TRUE(m_app.Driver().IsRunning());

    QString abortMessage;
    // Abort shows its message in a modal box, so the handler has to be in place before the
    // trigger.
    test::WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        abortMessage = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    doc.Action(CommandId::Abort)->trigger();

    EXPECT_EQ(abortMessage, QStringLiteral("Abortando el proceso de aprendizaje..."));
    EXPECT_EQ(m_sim->state.runState, kRunIdle);
    EXPECT_FALSE(m_app.Driver().IsRunning());
}

TEST_F(NalvorAppTest, AnOpenMenuHoldsTheRunUntilItCloses)
{
    m_sim->state.runState = kRunRequested;
    m_sim->state.totalIterations = 1000000;
    m_app.MainFrame().Document().Action(CommandId::Sound)->trigger();
    // Two iterations done prove that the timer is really driving the run before the menu is
    // opened.
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->state.iteration >= 2.0, 20000);

    QMenuBar& bar = *m_app.MainFrame().menuBar();
    QMenu* sofm = bar.actions().at(1)->menu();
    bar.setActiveAction(sofm->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([sofm] { return sofm->isVisible(); }));
    // What the menu shows is what holds while it is open.
    EXPECT_FALSE(sofm->actions().at(0)->isEnabled());
    // The wait below runs the event loop for 200 ms, time enough for the timer to advance the
    // count if the menu did not hold it. The state must still be kRunTraining: the run is paused,
    // not aborted.
    const double whenOpened = m_sim->state.iteration;
    QTest::qWait(200);
    EXPECT_EQ(m_sim->state.iteration, whenOpened);
    EXPECT_EQ(m_sim->state.runState, kRunTraining);

    sofm->hide();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->state.iteration > whenOpened, 20000);
    EXPECT_TRUE(m_app.Driver().IsRunning());
    // The run is far from its million iterations, so it is ended by hand before the fixture is
    // taken down.
    m_sim->state.runState = kRunIdle;
}

TEST_F(NalvorAppTest, IdleWindowEnablesTheCommandsThatRunStateAllowsWhateverChangedIt)
{
    CNalvorDoc& doc = m_app.MainFrame().Document();
    m_sim->state.runState = kRunRecall;
    // Sets the starting point: with a recall in progress, Abort is enabled. The state is then
    // changed behind the document's back, with no command and no call to UpdateActions().
    doc.UpdateActions();
    ASSERT_TRUE(doc.Action(CommandId::Abort)->isEnabled());

    // As the paint of the maximum-activity display does.
    m_sim->state.runState = kRunIdle;
    // A loop of 50 ms stands for a window left alone; the actions must catch up within it.
    QEventLoop idle;
    QTimer::singleShot(50, &idle, &QEventLoop::quit);
    idle.exec();

    // Both directions are checked: a command that the idle state forbids and one that it allows.
    EXPECT_FALSE(doc.Action(CommandId::Abort)->isEnabled());
    EXPECT_TRUE(doc.Action(CommandId::RandomWeights)->isEnabled());
}

TEST_F(NalvorAppTest, NameTypedInAnOpenDialogThatDoesNotExistIsReportedInTheProgramsWords)
{
    struct Case
    {
        int item; // in the "General" menu
        QString typed;
        QString message;
    };
    const Case cases[] = {
        { 0, QStringLiteral("ausente.in"), QStringLiteral("El fichero de datos no existe") },
        { 1, QStringLiteral("ausente.w"), QStringLiteral("El fichero de pesos no existe") },
    };
    QMenu* general = m_app.MainFrame().menuBar()->actions().at(0)->menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QStringList boxes;
        // Two modals open one inside the other. The handler of the file dialog registers the one
        // for the message box before it presses Return, because that key is what brings the box
        // up.
        test::WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            test::WhenModalOpens([&boxes](QWidget* box) {
                boxes << box->windowTitle() + QStringLiteral(": ")
                        + qobject_cast<QMessageBox*>(box)->text();
                static_cast<QDialog*>(box)->accept();
            });
            auto* nameBox = dialog->findChild<QLineEdit*>();
            nameBox->setText(c.typed);
            QTest::keyClick(nameBox, Qt::Key_Return);
        });
        // Returns only when the file dialog and the message box are both closed, so boxes is
        // complete on the next line.
        general->actions().at(c.item)->trigger();

        // Comparing the whole list also proves that there was one box and not two, such as one
        // from the file dialog itself.
        EXPECT_EQ(boxes, QStringList { QStringLiteral("NALVOR: ") + c.message });
        // The sum checks both flags at once: neither patterns nor weights count as loaded after
        // the failure.
        EXPECT_EQ(m_sim->state.patternsLoaded + m_sim->state.weightsLoaded, 0);
    }
}

} // namespace
} // namespace nalvor
