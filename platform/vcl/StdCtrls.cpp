#include "StdCtrls.h"
#include "Description.h"
#include "EventBridge.h"
#include "Reader.h"
#include "SysUtils.h"
#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <new>

int TStrings::Add(const std::string& text)
{
    try {
        items_.push_back(text);
        try {
            view_.addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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
// Every row exactly the described item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }
    int Height() const { return height_; }

private:
    int height_;
};
}

// A list widget where a double-click anywhere is the control's double-click and the right button
// neither selects nor opens anything.
class TListBox::View : public QListWidget {
public:
    explicit View(TListBox& owner) : owner_(owner)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setAcceptDrops(false);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

protected:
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
    TListBox& owner_;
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
    if (auto* rows = dynamic_cast<FixedHeightDelegate*>(view_->itemDelegate())) {
        view_->setItemDelegate(new FixedHeightDelegate(qRound(rows->Height() * double(M) / D), view_));
        delete rows;
    }
}

bool TListBox::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name == "ItemHeight")
        view_->setItemDelegate(new FixedHeightDelegate(value.AsInt(), view_));
    else if (name == "OnDblClick")
        OnDblClick = reader.Handler(value.AsIdent());
    else
        return TControl::ReadProperty(name, value, reader);
    return true;
}
