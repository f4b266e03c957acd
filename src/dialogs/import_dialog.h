// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/fields/import_values.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace nalvor {

// The import of a spreadsheet's table: the first rows as a table with a role above each
// column, the encoding, delimiter and decimal separator found (the table is read again when one
// is changed), the scaling, the rows taken and the files written.
class CImportDialog final : public QDialog
{
    Q_OBJECT

public:
    CImportDialog(QWidget* parent, const ImportDialogValues& values);

    // The values as the user left them.
    const ImportDialogValues& Values() const { return m_values; }

    // The rows the preview shows below the roles.
    static constexpr int kPreviewRows = 10;

    QComboBox* RoleBox(int column) const;

    // Where the preview is scrolled to; a dialog opened again for the same table after a
    // refusal shows the same place, once it is shown.
    QPoint PreviewScroll() const;
    void ScrollPreviewTo(QPoint scroll);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void OpenWithinTheScreen();
    void ShowTable();
    void SplitAgain();
    void ShowFileNames();

    ImportDialogValues m_values;
    QLabel* m_found = nullptr;
    QComboBox* m_encoding = nullptr;
    QComboBox* m_delimiter = nullptr;
    QComboBox* m_decimal = nullptr;
    QTableWidget* m_preview = nullptr;
    QComboBox* m_scaling = nullptr;
    QComboBox* m_rows = nullptr;
    QSpinBox* m_rowCount = nullptr;
    QSpinBox* m_seed = nullptr;
    QLineEdit* m_patternFile = nullptr;
    QLabel* m_besideFiles = nullptr;
    QPoint m_scroll;
};

} // namespace nalvor
