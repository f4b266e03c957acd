// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace nalvor {

class CNalvorView;

// The view as assistive technology reads it: a table with a cell per neuron, in the map's
// rows and columns, each named by its patterns and value and described by its story. The
// table's name is the display's title; its description the texts beside the map.
class MapAccessible final : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit MapAccessible(CNalvorView* view);
    ~MapAccessible() override;
    MapAccessible(const MapAccessible&) = delete;
    MapAccessible& operator=(const MapAccessible&) = delete;

    // The interface that the view's factory gives for it.
    static QAccessibleInterface* Create(const QString& className, QObject* object);
    // Installs that factory once. Qt keeps the first interface that it makes for an object: a
    // view installs it before anything of its own may ask for one.
    static void Install();

    CNalvorView* View() const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    // The cells made so far belong to a map of another size once it changes.
    void ForgetCells() const;

    mutable QHash<int, QAccessible::Id> m_cells;
    mutable int m_cellColumns = 0;
    mutable int m_cellRows = 0;
};

} // namespace nalvor
