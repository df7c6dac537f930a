#pragma once
// The container for an outside control created by class id: it creates the control when the form is
// read, hands it its saved state and activates it inside the form when the form is first shown.
#include "platform/vcl/Controls.h"
#include "platform/com/Interfaces.h"
#include <cstddef>
#include <vector>

class TOleControl : public TControl {
public:
    TOleControl(TComponent* AOwner, const CLSID& classId);
    ~TOleControl() override;

    bool ReadProperty(const std::string& name, const PropertyValue& value, TReader& reader) override;
    void CreateHandle() override;
    // The hosted control's word, where it hears of drops; refused where it fails to answer.
    DropUse UseOfDroppedFiles(const std::vector<std::string>& files, DropStep step) override;

    // Any interface of the hosted control.
    template <class I>
    HRESULT QueryControl(ComPtr<I>& out) const { return oleObject_.As(out); }

protected:
    IDispatch& DefaultDispatch();

private:
    ComPtr<IOleObject> oleObject_;
    ComPtr<IDispatch> dispatch_;
    std::vector<std::byte> controlData_; // saved state, kept until activation
    bool activated_ = false;
};
