// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_accessible.h"

#include "app/nalvor_view.h"
#include "display/map_description.h"
#include "render/qt_string.h"

#include <mutex>

namespace nalvor {

namespace {

// One neuron of the table.
class NeuronCell final : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    NeuronCell(MapAccessible* table, int row, int column)
        : m_table(table)
        , m_row(row)
        , m_column(column)
    {
    }

    // The indices have no test for below zero because cellAt refuses negative ones before it makes
    // a cell. The upper bounds are read from the map as it is now, so a cell made for a larger map
    // turns invalid once the map shrinks.
    bool isValid() const override
    {
        return m_table->View() != nullptr && m_row < m_table->rowCount()
            && m_column < m_table->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table->window(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        CNalvorView* view = m_table->View();
        // A cell outside the present map answers with empty text, before the description or the
        // story is asked for a neuron that is not there.
        if (view == nullptr || !isValid()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name: {
            const MapDescription& description = view->Description();
            return ToQString(NeuronLine(description, description.At(Neuron())));
        }
        case QAccessible::Description:
            return ToQString(view->Story(Neuron()));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override { }

    // Qt expects screen coordinates, while the view gives the area in its own. A null area stays a
    // null rectangle, which contains no point, so childAt passes over such a cell.
    QRect rect() const override
    {
        CNalvorView* view = m_table->View();
        if (view == nullptr) {
            return {};
        }
        const QRect area = view->NeuronArea(Neuron());
        return area.isNull() ? QRect() : QRect(view->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.focused = isSelected();
        state.selected = isSelected();
        return state;
    }
    // The class has two unrelated bases, and the caller gets a bare void*. The cast moves the
    // pointer to the table-cell base first; a plain "this" would be read as the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface
            ? static_cast<QAccessibleTableCellInterface*>(this)
            : nullptr;
    }

    // Selection and focus are one thing here: the cell under the view's cursor, and only while the
    // view has the keyboard.
    bool isSelected() const override
    {
        CNalvorView* view = m_table->View();
        return view != nullptr && view->hasFocus() && view->Cursor() == Neuron();
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_table; }

private:
    // The position takes x before y, so the column goes first: row 2, column 5 becomes { 5, 2 }.
    NeuronPosition Neuron() const { return { m_column, m_row }; }

    // Not owned. The table deletes its cells from its destructor at the latest, so they do not
    // outlive it.
    MapAccessible* m_table;
    int m_row;
    int m_column;
};

} // namespace

void MapAccessible::Install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(Create); });
}

MapAccessible::MapAccessible(CNalvorView* view)
    : QAccessibleWidget(view, QAccessible::Table)
{
}

// Qt holds the cells under their ids and would keep them after the table has gone, each with a
// pointer to it.
MapAccessible::~MapAccessible() { ForgetCells(); }

// Qt asks its factories about objects of every class; null leaves the object to the others.
QAccessibleInterface* MapAccessible::Create(const QString& /*className*/, QObject* object)
{
    auto* view = qobject_cast<CNalvorView*>(object);
    return view != nullptr ? new MapAccessible(view) : nullptr;
}

// Null once the view is gone, which is why each caller tests it. The row and column counts then
// drop to 0, and with them every lookup of a cell fails.
CNalvorView* MapAccessible::View() const { return qobject_cast<CNalvorView*>(object()); }

void* MapAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString MapAccessible::text(QAccessible::Text t) const
{
    CNalvorView* view = View();
    if (view == nullptr) {
        return {};
    }
    const MapDescription& description = view->Description();
    switch (t) {
    case QAccessible::Name:
        return description.title.empty() ? QStringLiteral("Mapa sin representación")
                                         : ToQString(description.title);
    case QAccessible::Description: {
        QStringList lines;
        for (const std::string& line : description.lines) {
            lines.append(ToQString(line));
        }
        return lines.join(QLatin1Char('\n'));
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

int MapAccessible::childCount() const { return rowCount() * columnCount(); }

// Cells are numbered row by row: with 5 columns, index 7 is row 1, column 2. A map without columns
// has no children, so no index reaches the division.
QAccessibleInterface* MapAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || index >= childCount() || columns == 0) {
        return nullptr;
    }
    return cellAt(index / columns, index % columns);
}

// The inverse of child: row 1, column 2 of 5 columns gives 7. An interface that is no table cell,
// or a cell of another table, gives -1.
int MapAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // interface_cast is not const, hence the const_cast. Its void* holds a table-cell pointer and
    // must be cast back to that same type.
    const auto* cell = child != nullptr ? static_cast<const QAccessibleTableCellInterface*>(
                           const_cast<QAccessibleInterface*>(child)->interface_cast(
                               QAccessible::TableCellInterface))
                                        : nullptr;
    if (cell == nullptr || cell->table() != this) {
        return -1;
    }
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

// Takes screen coordinates, as rect gives them. The walk goes through child, so it makes and keeps
// each cell up to the one that is hit.
QAccessibleInterface* MapAccessible::childAt(int x, int y) const
{
    for (int index = 0; index < childCount(); ++index) {
        QAccessibleInterface* cell = child(index);
        if (cell->rect().contains(x, y)) {
            return cell;
        }
    }
    return nullptr;
}

// The cursor's y is the row and its x the column. The selection methods below rest on this one, so
// the selected cell and the focused cell cannot differ.
QAccessibleInterface* MapAccessible::focusChild() const
{
    CNalvorView* view = View();
    if (view == nullptr || !view->hasFocus() || !view->Cursor()) {
        return nullptr;
    }
    return cellAt(view->Cursor()->y, view->Cursor()->x);
}

QAccessibleInterface* MapAccessible::cellAt(int row, int column) const
{
    // This test also keeps the keys apart: with 5 columns, row 0, column 5 would otherwise get key
    // 5, which belongs to row 1, column 0.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    // A key means a position only for one column count: 7 is row 1, column 2 with 5 columns, but
    // row 1, column 3 with 4. So the kept cells go before any key is looked up.
    if (m_cellRows != rowCount() || m_cellColumns != columnCount()) {
        ForgetCells();
        m_cellRows = rowCount();
        m_cellColumns = columnCount();
    }
    const int index = row * columnCount() + column;
    if (const auto found = m_cells.constFind(index); found != m_cells.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    auto* cell = new NeuronCell(const_cast<MapAccessible*>(this), row, column);
    // Registering hands the cell to Qt, and only its id is kept here. Later calls for the same
    // position find that same cell instead of making a second one.
    m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int MapAccessible::selectedCellCount() const { return focusChild() != nullptr ? 1 : 0; }

QList<QAccessibleInterface*> MapAccessible::selectedCells() const
{
    QAccessibleInterface* cell = focusChild();
    return cell != nullptr ? QList<QAccessibleInterface*> { cell }
                           : QList<QAccessibleInterface*> {};
}

QString MapAccessible::columnDescription(int column) const
{
    return QStringLiteral("Columna %1").arg(column);
}

QString MapAccessible::rowDescription(int row) const { return QStringLiteral("Fila %1").arg(row); }

int MapAccessible::columnCount() const
{
    CNalvorView* view = View();
    return view != nullptr ? view->Description().columns : 0;
}

int MapAccessible::rowCount() const
{
    CNalvorView* view = View();
    return view != nullptr ? view->Description().rows : 0;
}

// Only a change of size matters: cells read their texts from the view at each call, so new values
// need no new cells. The new size is recorded by cellAt when it next runs.
void MapAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/)
{
    if (m_cellRows != rowCount() || m_cellColumns != columnCount()) {
        ForgetCells();
    }
}

// Deletes the cells themselves, so a pointer got earlier from cellAt, child or focusChild must not
// be used after this.
void MapAccessible::ForgetCells() const
{
    for (const QAccessible::Id id : std::as_const(m_cells)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    m_cells.clear();
}

} // namespace nalvor
