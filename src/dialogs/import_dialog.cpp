// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/import_dialog.h"

#include "commands/fields/field_ranges.h"
#include "dialogs/accessible_controls.h"
#include "files/import/save.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace nalvor {

namespace {

// In the order of ColumnRole.
constexpr std::array<const char*, 4> kRoleTexts { "Componente", "Tipo", "Nombre", "Ignorar" };
// In the order of ScalingMethod.
constexpr std::array<const char*, 3> kScalingTexts { "De 0 a 1 (range)",
    "Media 0 y desviación típica 1 (zscore)", "Sin escalar (none)" };
// In the order of RowLimit::Kind.
constexpr std::array<const char*, 3> kRowTexts { "Todas las filas", "Las primeras",
    "Una muestra al azar" };
// In the order of EncodingChoice.
constexpr std::array<const char*, 4> kEncodingTexts { "Automática", "UTF-8", "Windows-1252",
    "UTF-16" };

// Lets the user settle how a text table is imported, working on its own copy of the values,
// m_values. The constructor builds the controls, fills the preview and then chooses a size. A
// change of encoding, delimiter or decimal separator reads the text again through SplitAgain,
// which replaces the table in m_values and has ShowTable rebuild the preview. Roles, scaling, row
// limit and pattern file stay in their controls until accept copies them into m_values, so Values
// is complete only after acceptance.
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Items keep the order of the texts, so a box's index can be cast to and from the enum whose order
// the texts follow. An array that falls out of step with its enum would select the wrong value
// without any error.
QComboBox* ComboOf(QWidget* parent, const auto& texts, int current)
{
    auto* box = new QComboBox(parent);
    for (const char* text : texts) {
        box->addItem(QString::fromUtf8(text));
    }
    box->setCurrentIndex(current);
    return box;
}

// The box's index for a delimiter, which is its position in kImportDelimiters; one that is not
// listed gives 0, the first entry. SplitAgain goes the other way, from index to character.
int DelimiterIndex(char delimiter)
{
    for (std::size_t i = 0; i < kImportDelimiters.size(); ++i) {
        if (kImportDelimiters[i] == delimiter) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

CImportDialog::CImportDialog(QWidget* parent, const ImportDialogValues& values)
    : QDialog(parent)
    , m_values(values)
{
    setWindowTitle(QStringLiteral("Importar datos"));
    setModal(true);
    InstallAccessibleControls();
    // The order matters: the control pointers are null until CreateControls has run, and the size
    // chosen last depends on the table and the texts already shown.
    CreateControls();
    ShowTable();
    ShowFileNames();
    OpenWithinTheScreen();
}

void CImportDialog::OpenWithinTheScreen()
{
    // Qt would open it at two thirds of the screen at most, its wrapped texts cut: instead as
    // wide as the table within two thirds of the screen's width, and at that width as tall as
    // the table and the wrapped texts within the screen's height, less a frame's title.
    ensurePolished();
    // The available geometry leaves out panels and task bars where the system reports them.
    const QRect room = screen()->availableGeometry();
    const QSize least = minimumSizeHint();
    // With 1920 pixels available and a hint of 1500, the width is min(1500, 1280) = 1280. The
    // minimum hint wins over the two thirds: with 640 available and a minimum of 500, it is 500
    // and not 426.
    const int width = std::max(least.width(), std::min(sizeHint().width(), room.width() * 2 / 3));
    const int tallest = room.height() - 2 * fontMetrics().height();
    // The wrapped labels make the height depend on the width, so the width has to be settled
    // first.
    resize(width, std::max(least.height(), std::min(heightForWidth(width), tallest)));
}

// Builds the controls from m_values and connects them only at the end, so that setting the first
// indexes does not call SplitAgain while the preview does not exist yet.
void CImportDialog::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    m_found = new QLabel(this);
    m_found->setWordWrap(true);
    layout->addWidget(m_found);

    // One above the other, so that the dialog fits a screen of 640 pixels across at its scale.
    auto* separators = new QFormLayout;
    m_encoding = ComboOf(this, kEncodingTexts, static_cast<int>(m_values.encoding));
    m_delimiter = ComboOf(this, kImportDelimiterNames, DelimiterIndex(m_values.table.delimiter));
    // Index 1 stands for the comma; SplitAgain reads and sets the box by the same rule.
    m_decimal = ComboOf(this, std::array { "Punto", "Coma" }, m_values.table.decimalComma ? 1 : 0);
    separators->addRow(QStringLiteral("Codificación:"), m_encoding);
    separators->addRow(QStringLiteral("Separador de campos:"), m_delimiter);
    separators->addRow(QStringLiteral("Separador decimal:"), m_decimal);
    layout->addLayout(separators);

    m_preview = new QTableWidget(this);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the roles' boxes and the controls below; the arrows move in the table.
    m_preview->setTabKeyNavigation(false);
    // As wide and tall as the table, within the part of the screen that a dialog opens on.
    m_preview->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    layout->addWidget(m_preview, 1);

    auto* form = new QFormLayout;
    m_scaling = ComboOf(this, kScalingTexts, static_cast<int>(m_values.method));
    form->addRow(QStringLiteral("Escala de cada componente:"), m_scaling);
    auto* rows = new QHBoxLayout;
    m_rows = ComboOf(this, kRowTexts, static_cast<int>(m_values.limit.kind));
    m_rowCount = new QSpinBox(this);
    // The range goes before the value, which would otherwise be cut to the spin box's default
    // maximum of 99.
    m_rowCount->setRange(kImportRowsRange.low, kImportRowsRange.high);
    // A count of 0 or less means none was given, and the box then starts at the top of its range.
    m_rowCount->setValue(m_values.limit.count > 0 ? m_values.limit.count : kImportRowsRange.high);
    m_seed = new QSpinBox(this);
    m_seed->setRange(0, 65535);
    m_seed->setValue(static_cast<int>(m_values.limit.seed));
    rows->addWidget(m_rows);
    rows->addWidget(LabelOf(this, QStringLiteral("cuántas:"), m_rowCount));
    rows->addWidget(m_rowCount);
    rows->addWidget(LabelOf(this, QStringLiteral("semilla:"), m_seed));
    rows->addWidget(m_seed);
    rows->addStretch();
    // A row whose field is a layout gets no buddy from QFormLayout, so the label is made for
    // m_rows explicitly.
    form->addRow(LabelOf(this, QStringLiteral("Filas que se importan:"), m_rows), rows);
    auto* file = new QHBoxLayout;
    m_patternFile = new QLineEdit(FromUtf8(m_values.patternFile), this);
    auto* browse = new QPushButton(QStringLiteral("Examinar..."), this);
    file->addWidget(m_patternFile, 1);
    file->addWidget(browse);
    form->addRow(LabelOf(this, QStringLiteral("Fichero de patrones:"), m_patternFile), file);
    m_besideFiles = new QLabel(this);
    m_besideFiles->setWordWrap(true);
    form->addRow(QString(), m_besideFiles);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    // The count applies to every choice but the first, all rows, and the seed only to a random
    // sample. Disabled boxes keep their numbers.
    const auto limitChanged = [this] {
        const bool counted = m_rows->currentIndex() != 0;
        m_rowCount->setEnabled(counted);
        m_seed->setEnabled(m_rows->currentIndex() == static_cast<int>(RowLimit::Kind::Sample));
    };
    // Called once by hand, because no index change has been signalled for the starting choice.
    limitChanged();
    connect(m_rows, &QComboBox::currentIndexChanged, this, limitChanged);
    connect(m_delimiter, &QComboBox::currentIndexChanged, this, [this] {
        m_values.table.decimalComma = false;
        SplitAgain();
    });
    connect(m_decimal, &QComboBox::currentIndexChanged, this, &CImportDialog::SplitAgain);
    connect(m_encoding, &QComboBox::currentIndexChanged, this, &CImportDialog::SplitAgain);
    connect(m_patternFile, &QLineEdit::textChanged, this, &CImportDialog::ShowFileNames);
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Fichero de patrones que se graba"),
            QFileInfo(m_patternFile->text()).absolutePath());
        // Qt wants this option set before the dialog's other properties.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Ficheros de entrada (*.in)"));
        dialog.selectFile(m_patternFile->text());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            // Setting the text emits textChanged, which refreshes the names shown by
            // ShowFileNames.
            m_patternFile->setText(dialog.selectedFiles().constFirst());
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CImportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CImportDialog::reject);
}

// The role box above a column, or null where the preview has no such widget. Row 0 of the preview
// holds the roles, so the data begin at row 1.
QComboBox* CImportDialog::RoleBox(int column) const
{
    return qobject_cast<QComboBox*>(m_preview->cellWidget(0, column));
}

// Rebuilds the summary and the whole preview from m_values, including new role boxes set from
// m_values.roles.
void CImportDialog::ShowTable()
{
    const ImportTable& table = m_values.table;
    const int columns = static_cast<int>(table.header.size());
    // A table of 250 rows shows its first 10, in a preview of 11 rows with that of the roles; a
    // table of 3 rows takes 4.
    const int rows = static_cast<int>(std::min<std::size_t>(table.rows.size(), kPreviewRows));
    // All the strings go into one arg call, which replaces the places in a single pass: a path
    // that itself contains "%2" stays as it is.
    m_found->setText(
        QStringLiteral("%1 (%4): %2 de datos en %3. Dé a cada columna su papel: los "
                       "componentes han de ser numéricos.")
            .arg(FromUtf8(m_values.tablePath),
                table.rows.size() == 1 ? QStringLiteral("1 fila")
                                       : QStringLiteral("%1 filas").arg(table.rows.size()),
                columns == 1 ? QStringLiteral("1 columna")
                             : QStringLiteral("%1 columnas").arg(columns),
                QString::fromUtf8(EncodingShown(table.encoding))));
    if (const std::string hint = OneColumnHint(m_values.text, table); !hint.empty()) {
        m_found->setText(m_found->text() + QLatin1Char(' ') + FromUtf8(hint));
    }
    // This drops the headers along with the items, so both header lists are set again below.
    m_preview->clear();
    m_preview->setColumnCount(columns);
    m_preview->setRowCount(rows + 1);
    QStringList headers;
    for (const std::string& name : table.header) {
        headers << (name.empty() ? QStringLiteral("(sin nombre)") : FromUtf8(name));
    }
    m_preview->setHorizontalHeaderLabels(headers);
    QStringList rowNames { QStringLiteral("Papel") };
    for (int r = 0; r < rows; ++r) {
        rowNames << QString::number(r + 1);
    }
    m_preview->setVerticalHeaderLabels(rowNames);
    for (int c = 0; c < columns; ++c) {
        // A column beyond the stored roles counts as a component.
        const auto role = static_cast<std::size_t>(c) < m_values.roles.size()
            ? m_values.roles[static_cast<std::size_t>(c)]
            : ColumnRole::Component;
        QComboBox* roleBox = ComboOf(m_preview, kRoleTexts, static_cast<int>(role));
        roleBox->setAccessibleName(
            QStringLiteral("Papel de la columna «%1»").arg(headers[static_cast<qsizetype>(c)]));
        // The box has to be in its cell before the next column is handled, since the tab order
        // looks it up with RoleBox(c - 1).
        m_preview->setCellWidget(0, c, roleBox);
        roleBox->installEventFilter(this);
        // Tab visits the roles from left to right right after the table.
        QWidget::setTabOrder(c == 0 ? static_cast<QWidget*>(m_preview) : RoleBox(c - 1), roleBox);
        for (int r = 0; r < rows; ++r) {
            const CsvFields& fields = table.rows[static_cast<std::size_t>(r)].fields;
            // A row with fewer fields than the header shows empty cells at its end.
            const QString text = static_cast<std::size_t>(c) < fields.size()
                ? FromUtf8(std::string(fields[static_cast<std::size_t>(c)]))
                : QString();
            m_preview->setItem(r + 1, c, new QTableWidgetItem(text));
        }
    }
    m_preview->resizeColumnsToContents();
}

// Reads the same text again with the separators and encoding now chosen. The result goes into a
// local table first, and replaces the one in m_values only when the reading succeeds.
void CImportDialog::SplitAgain()
{
    const char delimiter = kImportDelimiters[static_cast<std::size_t>(m_delimiter->currentIndex())];
    const auto encoding = static_cast<EncodingChoice>(m_encoding->currentIndex());
    ImportTable table;
    const bool delimiterChanged = delimiter != m_values.table.delimiter;
    // A new delimiter leaves the decimal separator to ReadImportTable; otherwise the user's choice
    // is passed on. Going from semicolon to tab passes no value, while picking "Coma" alone passes
    // true.
    const std::optional<bool> decimalComma =
        delimiterChanged ? std::nullopt : std::optional<bool>(m_decimal->currentIndex() == 1);
    if (const TableError error =
            ReadImportTable(m_values.text, encoding, delimiter, decimalComma, table);
        !error.Ok()) {
        // The preview stays in the encoding it was read in.
        const QSignalBlocker kept(m_encoding);
        // With its signals on, the box would start another reading here, and a successful one
        // would write the summary over the error message.
        m_encoding->setCurrentIndex(static_cast<int>(m_values.encoding));
        m_found->setText(
            QStringLiteral("Línea %1: %2").arg(error.line).arg(FromUtf8(error.message)));
        return;
    }
    // Roles belong to columns by position, so a different number of columns calls for default
    // ones: a table that goes from 1 column to 5 gets five new roles.
    if (table.header.size() != m_values.table.header.size()) {
        m_values.roles = DefaultRoles(table);
    }
    m_values.encoding = encoding;
    m_values.table = std::move(table);
    const QSignalBlocker blocked(m_decimal);
    // The box shows the separator the table was read with; its signals are blocked because the
    // change would call SplitAgain again.
    m_decimal->setCurrentIndex(m_values.table.decimalComma ? 1 : 0);
    ShowTable();
}

void CImportDialog::ShowFileNames()
{
    // The name is trimmed just as accept trims it, so the names shown are derived from the one
    // that is kept.
    const ImportFiles files = ImportFilesFor(m_patternFile->text().trimmed().toStdString());
    m_besideFiles->setText(QStringLiteral("y junto a él %1 con la escala y, si hay nombres, %2")
                               .arg(QFileInfo(FromUtf8(files.scaling)).fileName(),
                                   QFileInfo(FromUtf8(files.labels)).fileName()));
}

QPoint CImportDialog::PreviewScroll() const
{
    return { m_preview->horizontalScrollBar()->value(), m_preview->verticalScrollBar()->value() };
}

// Remembers the place even while the dialog is hidden, for showEvent to apply; in a visible dialog
// it takes effect at once.
void CImportDialog::ScrollPreviewTo(QPoint scroll)
{
    m_scroll = scroll;
    if (isVisible()) {
        m_preview->horizontalScrollBar()->setValue(scroll.x());
        m_preview->verticalScrollBar()->setValue(scroll.y());
    }
}

void CImportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the layout has given the preview its size, and its scroll bars their ranges.
    QTimer::singleShot(0, this, [this] { ScrollPreviewTo(m_scroll); });
}

bool CImportDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A role's box reached by Tab comes into sight.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QWidget*>(watched)) {
            // A cell's widget is a child of the table's viewport, so its geometry is already in
            // the coordinates that indexAt expects.
            m_preview->scrollTo(m_preview->indexAt(box->geometry().center()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Collects what the controls still hold and closes the dialog. The encoding and the table need no
// copying, as SplitAgain has kept them up to date.
void CImportDialog::accept()
{
    const QString patternFile = m_patternFile->text().trimmed();
    // Without a file name the dialog stays open, with the request in place of the summary, and
    // m_values is untouched.
    if (patternFile.isEmpty()) {
        m_found->setText(QStringLiteral("Escriba el nombre del fichero de patrones que se graba."));
        m_patternFile->setFocus();
        return;
    }
    m_values.patternFile = patternFile.toStdString();
    // One role for each column of the table, with the component role as the fallback for a column
    // without a box.
    m_values.roles.assign(m_values.table.header.size(), ColumnRole::Component);
    for (int c = 0; c < m_preview->columnCount(); ++c) {
        if (const QComboBox* box = RoleBox(c)) {
            m_values.roles[static_cast<std::size_t>(c)] =
                static_cast<ColumnRole>(box->currentIndex());
        }
    }
    m_values.method = static_cast<ScalingMethod>(m_scaling->currentIndex());
    // Count and seed are taken whatever the kind, even from disabled boxes, so whoever reads the
    // limit has to look at its kind first.
    m_values.limit = { static_cast<RowLimit::Kind>(m_rows->currentIndex()), m_rowCount->value(),
        static_cast<std::uint32_t>(m_seed->value()) };
    QDialog::accept();
}

} // namespace nalvor
