// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/nalvor_app.h"

#include "app/about_dialog.h"
#include "app/application_icon.h"
#include "app/file_drop.h"
#include "app/main_frame.h"
#include "app/nalvor_doc.h"
#include "app/run_cycle_driver.h"
#include "commands/shell/shell_texts.h"
#include "dialogs/modal_dialog.h"
#include "dialogs/qt_parameter_dialogs.h"
#include "render/qt_string.h"

#include <QAbstractEventDispatcher>
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <array>

namespace nalvor {

QString DialogStyleSheet()
{
    // The dialogs of the system and the framework's file and print dialogs; the dialogs and
    // docks added since (the import, the animation, the report's name) follow the desktop.
    const std::array<const QMetaObject*, 6> greyDialogs { &ModalDialog::staticMetaObject,
        &CAboutDialog::staticMetaObject, &QMessageBox::staticMetaObject,
        &QFileDialog::staticMetaObject, &QAbstractPrintDialog::staticMetaObject,
        &QPageSetupDialog::staticMetaObject };
    QStringList dialogs;
    QStringList texts;
    for (const QMetaObject* dialog : greyDialogs) {
        // A class in a namespace is named with "--" for "::" in a style sheet.
        const QString name = QString::fromLatin1(dialog->className()).replace("::", "--");
        dialogs << name;
        for (const char* text : { "QLabel", "QCheckBox", "QRadioButton", "QGroupBox" }) {
            texts << name + QLatin1Char(' ') + QLatin1String(text);
        }
    }
    return dialogs.join(QStringLiteral(", "))
        + QStringLiteral(" { background-color: rgb(192, 192, 192); color: black; } ")
        + texts.join(QStringLiteral(", ")) + QStringLiteral(" { color: black; }");
}

CNalvorApp::CNalvorApp(Simulator& sim)
    : m_sim(sim)
{
}

CNalvorApp::~CNalvorApp() = default;

bool CNalvorApp::InitInstance()
{
    QApplication::setApplicationName(ToQString(kAppTitle));
    // Where the settings of the window are kept from one start to the next.
    QApplication::setOrganizationName(ToQString(kAppTitle));
    QApplication::setWindowIcon(ApplicationIcon());
    // The desktop entry's name: docks and task bars find the window's icon and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.nalvor.Nalvor"));
    qApp->setStyleSheet(DialogStyleSheet());
    LoadTranslations();

    m_frame = std::make_unique<CMainFrame>();
    m_dialogs = std::make_unique<QtParameterDialogs>(m_frame.get());
    m_frame->Create(m_sim, m_ui, *m_dialogs, m_curve);
    m_ui.Attach(m_frame.get(), &m_frame->View(), &m_training, &m_frame->Messages());

    CNalvorDoc& doc = m_frame->Document();
    m_driver = std::make_unique<RunCycleDriver>(m_sim, m_ui, [&doc] { doc.UpdateActions(); });
    QObject::connect(
        &doc, &CNalvorDoc::StateChanged, m_driver.get(), &RunCycleDriver::FollowRunState);
    m_frame->CreateHistoryBar(m_history, *m_driver);
    new FileDrop(*m_frame, doc);
    // Whenever the window goes idle, as the framework does: the buttons and the items follow
    // runState whatever changed it, the paint of the maximum-activity display included.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
        &doc, &CNalvorDoc::UpdateActions);

    m_frame->show();
    return true;
}

void CNalvorApp::LoadTranslations()
{
    // Qt's own file, print and message dialogs then speak Spanish.
    if (m_qtTranslator.load(
            QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&m_qtTranslator);
    }
}

} // namespace nalvor
