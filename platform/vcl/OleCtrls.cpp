#include "platform/vcl/OleCtrls.h"
#include "platform/vcl/Description.h"
#include "platform/vcl/SysUtils.h"
#include "platform/com/ClassRegistry.h"

TOleControl::TOleControl(TComponent* AOwner, const CLSID& classId) : TControl(AOwner, new QWidget)
{
    // The site takes the keyboard for the control, which hands it on to its own window once it has one.
    Widget()->setFocusPolicy(Qt::StrongFocus);
    OleCheck(CoCreateInstance(classId, IOleObject::iid, oleObject_.put()));
}

TOleControl::~TOleControl()
{
    // The control lets go of its window inside the site before the site itself goes.
    dispatch_.reset();
    oleObject_.reset();
}

bool TOleControl::ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader)
{
    if (name != "ControlData")
        return TControl::ReadProperty(name, value, reader);
    controlData_ = value.AsBinary();
    return true;
}

void TOleControl::CreateHandle()
{
    if (activated_)
        return;
    ComPtr<IPersistStreamInit> persist;
    const bool ok = SUCCEEDED(oleObject_.As(persist)) && SUCCEEDED(persist->Load(controlData_))
                    && SUCCEEDED(oleObject_->InPlaceActivate(Widget()));
    controlData_.clear();
    controlData_.shrink_to_fit();
    if (!ok)
        throw EOleError("OLE control activation failed");
    activated_ = true;
}

DropUse TOleControl::UseOfDroppedFiles(const std::vector<std::string>& files, DropStep step)
{
    ComPtr<IDropFiles> target;
    if (FAILED(oleObject_.As(target)))
        return DropUse::OpenAsMedia;
    DropUse use = DropUse::Refuse;
    return SUCCEEDED(target->UseOfDrop(files, step, &use)) ? use : DropUse::Refuse;
}

IDispatch& TOleControl::DefaultDispatch()
{
    if (!dispatch_)
        OleCheck(oleObject_.As(dispatch_));
    return *dispatch_.get();
}
