#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/EventBridge.h"
#include "platform/vcl/FileNameText.h"
#include "platform/vcl/Reader.h"
#include "platform/vcl/SysUtils.h"
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <new>

int TStrings::Add(const std::string& text)
{
    try {
        items_.push_back(text);
        try {
            view_.addItem(FileNameText(text));
        } catch (...) {
            items_.pop_back(); // keep the texts and the view in step
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw EStringListError("Unable to insert a line");
    }
    return Count() - 1;
}

const std::string& TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

namespace {
// Every row exactly the described item height, and as wide as the widest row so far. All rows being
// one size, the view lays them out without measuring each (100 000 rows took 0.7 to 1.2 s), and it
// still scrolls across to the end of the longest path.
class RowSizeDelegate : public QStyledItemDelegate {
public:
    RowSizeDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {widest_, height_}; }
    // How wide the row's own text is.
    int TextWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        return QStyledItemDelegate::sizeHint(option, index).width();
    }
    void Fit(const QStyleOptionViewItem& option, const QModelIndex& index) { widest_ = std::max(widest_, TextWidth(option, index)); }
    int Height() const { return height_; }

private:
    int height_;
    int widest_ = 0;
};
}

// A list widget where a double-click anywhere is the control's double-click and the right button
// neither selects nor opens anything. A path cut by the list's edges shows whole in a tooltip over
// its row; one in full view shows none (and a screen reader reads each path once, as the row's name).
class TListBox::View : public QListWidget {
public:
    explicit View(TListBox& owner) : owner_(owner)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    // Rows of `height` from now on; none until the height is given.
    void SetRowHeight(int height)
    {
        auto* old = rows_;
        rows_ = new RowSizeDelegate(height, this);
        FitRows(0, count() - 1);
        setItemDelegate(rows_);
        setUniformItemSizes(true);
        delete old;
    }
    int RowHeight() const { return rows_ ? rows_->Height() : 0; }

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override
    {
        FitRows(start, end);
        QListWidget::rowsInserted(parent, start, end);
    }
    void changeEvent(QEvent* e) override
    {
        QListWidget::changeEvent(e);
        if (rows_ && e->type() == QEvent::FontChange) // the texts are as wide as the new font makes them
            SetRowHeight(rows_->Height());
    }
    bool viewportEvent(QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return QListWidget::viewportEvent(e);
        const auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && Cut(index))
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::RightButton)
            QListWidget::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        QListWidget::mouseDoubleClickEvent(e); // the first click of the pair has already selected
        CallHandler(owner_.OnDblClick, &owner_);
    }

private:
    bool Cut(const QModelIndex& index) const
    {
        if (!rows_)
            return false;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect row = visualRect(index);
        return row.left() < 0 || row.left() + rows_->TextWidth(option, index) > viewport()->width();
    }

    void FitRows(int first, int last)
    {
        if (!rows_ || first > last)
            return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int row = first; row <= last; ++row)
            rows_->Fit(option, model()->index(row, 0));
    }

    TListBox& owner_;
    RowSizeDelegate* rows_ = nullptr;
};

TListBox::TListBox(TComponent* AOwner)
    : TControl(AOwner, new View(*this)), view_(static_cast<View*>(Widget())), items_(*view_)
{
}

int TListBox::ItemIndex() const
{
    const QList<QListWidgetItem*> selected = view_->selectedItems();
    return selected.isEmpty() ? -1 : view_->row(selected.first());
}

void TListBox::ChangeScale(int M, int D)
{
    TControl::ChangeScale(M, D);
    if (const int height = view_->RowHeight())
        view_->SetRowHeight(qRound(height * double(M) / D));
}

bool TListBox::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "ItemHeight")
        view_->SetRowHeight(value.AsInt());
    else if (name == "OnDblClick")
        OnDblClick = reader.Handler(value.AsIdent());
    else
        return TControl::ReadProperty(name, value, reader);
    return true;
}
