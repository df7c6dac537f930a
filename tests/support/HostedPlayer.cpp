#include "tests/support/HostedPlayer.h"
#include "platform/com/Apartment.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/WideText.h"
#include <QHBoxLayout>

namespace testmedia {

HostedPlayer::HostedPlayer() : window_(std::make_unique<QWidget>()), site_(new QWidget)
{
    CoInitialize();
    auto* layout = new QHBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(site_);
    window_->resize(640, 480);
}

HostedPlayer::~HostedPlayer()
{
    probe_.reset();
    core_.reset();
    window_.reset();
    CoUninitialize();
}

HRESULT HostedPlayer::Create()
{
    HRESULT hr = CoCreateInstance(CLSID_WindowsMediaPlayer, IWMPCore::iid, reinterpret_cast<void**>(core_.put()));
    if (FAILED(hr))
        return hr;
    return core_.As(probe_);
}

HRESULT HostedPlayer::Load(const std::vector<std::byte>& savedState)
{
    ComPtr<IPersistStreamInit> persist;
    const HRESULT hr = core_.As(persist);
    return FAILED(hr) ? hr : persist->Load(savedState);
}

HRESULT HostedPlayer::Activate()
{
    window_->show();
    ComPtr<IOleObject> ole;
    const HRESULT hr = core_.As(ole);
    return FAILED(hr) ? hr : ole->InPlaceActivate(site_);
}

HRESULT HostedPlayer::Start(const std::vector<std::byte>& savedState)
{
    HRESULT hr = Create();
    if (SUCCEEDED(hr))
        hr = Load(savedState);
    if (SUCCEEDED(hr))
        hr = Activate();
    return hr;
}

HRESULT HostedPlayer::Open(const std::string& path)
{
    return core_->PutProperty(DISPID_WMPCORE_URL, WideFromBytes(path));
}

HRESULT HostedPlayer::Close()
{
    return core_->close();
}

} // namespace testmedia
