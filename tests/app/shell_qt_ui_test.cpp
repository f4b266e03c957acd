// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_app.h"
#include "app/qt_shell_ui.h"
#include "app/shell_modal.h"
#include "commands/shell/file_dialogs.h"
#include "test_folder.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace nalvor {
namespace {

// Drives the Qt shell's message box and file dialogs as a user would, and checks how bar-separated
// filter strings become Qt name filters. A fixture test arms WhenModalOpens first, then calls
// ShowMessage or ChooseFile; that call blocks in the modal loop, where the armed callback inspects
// the window and closes it. Findings are asserted in the callback or carried out through locals
// captured by reference. The fixture makes a temporary folder the current directory, so the
// relative "dat" resolves inside it.
TEST(QtNameFilters, FrameworkFiltersBecomeQtFilters)
{
    struct Case
    {
        std::string_view filter;
        QStringList expected;
    };
    const Case cases[] = {
        { kWeightFilter, { QStringLiteral("Ficheros de pesos (*.w)") } },
        { kPatternFilter, { QStringLiteral("Ficheros de entrada (*.in)") } },
        { "Pesos|*.w|Todos (*.*)|*.*||",
            { QStringLiteral("Pesos (*.w)"), QStringLiteral("Todos (*.*)") } },
        { "Datos|*.in;*.inp||", { QStringLiteral("Datos (*.in *.inp)") } },
        { "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(QtNameFilters(c.filter), c.expected);
    }
}

class QtShellUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "dat");
        // The current directory belongs to the whole process, so it is kept for TearDown to put
        // back.
        m_previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(m_folder.string()));
    }
    // Runs before the members are destroyed, so the process has left the folder by the time
    // m_testFolder goes.
    void TearDown() override { QDir::setCurrent(m_previous); }

    test::TestFolder m_testFolder;
    // Initialised from m_testFolder, which must therefore stay declared above it.
    const std::filesystem::path& m_folder = m_testFolder.Path();
    QString m_previous;
    QtShellUi m_ui;
};

TEST_F(QtShellUiTest, MessageIsCaptionedNalvorWithOneOkButton)
{
    QString caption;
    QString text;
    qsizetype buttons = 0;
    test::WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        buttons = box->buttons().size();
        // The click ends the modal loop, so everything wanted from the box is copied out before
        // it.
        box->button(QMessageBox::Ok)->click();
    });
    m_ui.ShowMessage("No se pueden grabar los pesos del mapa");

    EXPECT_EQ(caption, QStringLiteral("NALVOR"));
    EXPECT_EQ(text, QStringLiteral("No se pueden grabar los pesos del mapa"));
    EXPECT_EQ(buttons, 1);
}

TEST_F(QtShellUiTest, SaveDialogOpensInDatWithItsTitleFilterAndNoDefaultExtension)
{
    // The name has no extension on purpose: getting it back unchanged shows that no ".w" was
    // appended.
    const QString chosen = QDir(QStringLiteral("dat")).absoluteFilePath(QStringLiteral("final"));
    test::WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Grabar pesos del entrenamiento"));
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(QStringLiteral("dat")).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), QStringList { QStringLiteral("Ficheros de pesos (*.w)") });
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        dialog->selectFile(chosen);
        // QFileDialog makes accept() protected; calling it through QDialog compiles and still
        // reaches the override by virtual dispatch.
        static_cast<QDialog*>(dialog)->accept();
    });
    const auto path = m_ui.ChooseFile(kSaveWeightsDialog);

    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, chosen.toStdString());
}

TEST_F(QtShellUiTest, AKindOfFileOpensWhereItWasLastChosenAndTheSystemsDialogsInTheSamples)
{
    // Starts from empty settings, so the first case cannot inherit a folder from an earlier run.
    QSettings().clear();
    std::filesystem::create_directories(m_folder / "tablas");
    const QString samples = QDir(QStringLiteral("dat")).absolutePath();
    const QString tables = QDir(QStringLiteral("tablas")).absolutePath();
    constexpr FileDialogSpec kReports { true, "Informe", "Informe PDF (*.pdf)|*.pdf||",
        "informe.pdf", "informes" };
    struct Case
    {
        const char* what;
        const FileDialogSpec& spec;
        QString opensIn;
        QString chosen; // empty to cancel
    };
    // The order matters, as each case relies on what earlier ones left behind. Choosing
    // tablas/a.csv makes the next table open in tablas; cancelling that one does not forget the
    // folder, since the last table opens there too. The report and the pattern dialog still open
    // in dat.
    const Case cases[] = {
        { "the first table", kImportTableDialog, samples, tables + QStringLiteral("/a.csv") },
        { "the next table", kImportTableDialog, tables, QString() },
        { "a report, another kind", kReports, samples, QString() },
        { "the system's own dialog", kReadPatternsDialog, samples,
            tables + QStringLiteral("/p.in") },
        { "a table after it", kImportTableDialog, tables, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString openedIn;
        test::WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Read before selectFile, which moves the dialog to the folder of an absolute path.
            openedIn = dialog->directory().absolutePath();
            if (c.chosen.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(c.chosen);
            static_cast<QDialog*>(dialog)->accept();
        });
        const auto path = m_ui.ChooseFile(c.spec);
        EXPECT_EQ(openedIn, c.opensIn);
        EXPECT_EQ(path.has_value(), !c.chosen.isEmpty());
    }
}

TEST_F(QtShellUiTest, OpenDialogHandsBackATypedNameThatDoesNotExistAndCancelGivesNothing)
{
    std::filesystem::path existing = m_folder / "dat" / "xor.in";
    {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a dialog looks for it.
        std::ofstream(existing) << "1 1 1\n0 1\n";
    }
    for (const std::string name : { "xor.in", "ausente.in" }) {
        SCOPED_TRACE(name);
        QStringList boxesOnTop;
        // The watcher deletes itself if it fires; QPointer then turns null, which keeps the delete
        // below valid in both cases.
        QPointer<QTimer> boxWatcher;
        test::WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Lectura de Fichero de Patrones"));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
            // Whatever the dialog might put on top of itself is noted and closed.
            boxWatcher = test::WhenModalOpens([&boxesOnTop](QWidget* box) {
                boxesOnTop << box->windowTitle();
                static_cast<QDialog*>(box)->reject();
            });
            auto* nameBox = dialog->findChild<QLineEdit*>();
            nameBox->setText(QString::fromStdString(name));
            QTest::keyClick(nameBox, Qt::Key_Return);
            // If Return did not close the dialog, rejecting it lets ChooseFile return, and the
            // path comparison fails instead of the test hanging.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        EXPECT_EQ(m_ui.ChooseFile(kReadPatternsDialog), (m_folder / "dat" / name).string());
        // Keeps the event loop turning a little longer, so a box that appears late is still noted.
        QTest::qWait(20);
        EXPECT_TRUE(boxesOnTop.isEmpty()) << boxesOnTop.join(QLatin1Char(',')).toStdString();
        // A watcher left running would catch the next dialog and write to this pass's boxesOnTop
        // after its lifetime.
        delete boxWatcher;
    }

    test::WhenModalOpens([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(m_ui.ChooseFile(kReadPatternsDialog), std::nullopt);
}

TEST_F(QtShellUiTest, PatternInTheNameBoxListsItsFilesInsteadOfNamingOne)
{
    struct Case
    {
        const FileDialogSpec& spec;
        QString proposed;
        QString pattern;
        QString typed;
    };
    const Case cases[] = {
        { kExportWeightsDialog, QStringLiteral("*.inp"), QStringLiteral("*.inp"),
            QStringLiteral("mapa.inp") },
        { kReadWeightsDialog, QStringLiteral("*.w"), QStringLiteral("x*.w"),
            QStringLiteral("xor.w") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec.title);
        std::vector<QStringList> filtersShown;
        // A named std::function, because the callback has to pass itself to WhenModalOpens for the
        // second round.
        std::function<void(QWidget*)> answer = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr) {
                ADD_FAILURE() << modal->metaObject()->className() << " opened";
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            filtersShown.push_back(dialog->nameFilters());
            auto* nameBox = dialog->findChild<QLineEdit*>();
            // The filters were pushed just above, so a size of 1 means the first round.
            if (filtersShown.size() == 1) {
                EXPECT_EQ(nameBox->text(), c.proposed);
                // Armed before Return is pressed, so the callback runs again on the modal window
                // that is up once the pattern has been taken.
                test::WhenModalOpens(answer);
                // Typed into the name box, which has the focus.
                nameBox->setText(c.pattern);
                QTest::keyClick(nameBox, Qt::Key_Return);
            } else {
                nameBox->setText(c.typed);
                QTest::keyClick(nameBox, Qt::Key_Return);
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            }
        };
        test::WhenModalOpens(answer);

        const auto path = m_ui.ChooseFile(c.spec);

        ASSERT_EQ(filtersShown.size(), 2U);
        // The first round shows the spec's own filters, the second only the typed pattern. In the
        // weights case "*.w" is proposed, typing "x*.w" leaves that as the sole filter, and typing
        // "xor.w" then returns dat/xor.w.
        EXPECT_EQ(filtersShown[0], QtNameFilters(c.spec.filter));
        EXPECT_EQ(filtersShown[1], QStringList { c.pattern });
        EXPECT_EQ(path, (m_folder / "dat" / c.typed.toStdString()).string());
    }
}

} // namespace
} // namespace nalvor
