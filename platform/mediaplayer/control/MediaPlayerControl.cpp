#include "platform/mediaplayer/control/MediaPlayerControl.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/Player.h"
#include "platform/mediaplayer/desktop/SessionBus.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ProcessStart.h"
#include "platform/com/WideText.h"
#include "platform/mediaplayer/memory/LargeBlocks.h"
#include "platform/mediaplayer/video/DrawingPath.h"
#include <QCoreApplication>
#include <QThread>

namespace mediaplayer {
namespace {

const ClassRegistration registration(CLSID_WindowsMediaPlayer, &MediaPlayerControl::Create);
const ProcessStartRegistration processStart([] {
    MapLargeBlocksApart(); // before anything is allocated on another thread
    PrepareDrawingPath();  // before the toolkit and its threads
    KeepToAnsweringSessionBus(); // before the toolkit's first look for the bus
});

bool OnGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

HRESULT MediaPlayerControl::Create(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    return ResultGuarded([&] {
        // The engine's callbacks are posted to the GUI thread's event loop.
        if (!OnGuiThread())
            return E_UNEXPECTED;
        auto* control = new MediaPlayerControl(std::make_unique<Player>(Engine::Create()));
        const HRESULT result = control->QueryInterface(iid, object);
        control->Release();
        return result;
    });
}

MediaPlayerControl::MediaPlayerControl(std::unique_ptr<Player> player) : player_(std::move(player)) {}

MediaPlayerControl::~MediaPlayerControl() = default;

HRESULT MediaPlayerControl::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IUnknown::iid || iid == IDispatch::iid || iid == IWMPCore::iid)
        *object = static_cast<IWMPCore*>(this);
    else if (iid == IPersistStreamInit::iid)
        *object = static_cast<IPersistStreamInit*>(this);
    else if (iid == IOleObject::iid)
        *object = static_cast<IOleObject*>(this);
    else if (iid == IDropFiles::iid)
        *object = static_cast<IDropFiles*>(this);
    else if (iid == IPlayerProbe::iid)
        *object = static_cast<IPlayerProbe*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t MediaPlayerControl::AddRef()
{
    return ++references_;
}

std::uint32_t MediaPlayerControl::Release()
{
    const std::uint32_t left = --references_;
    if (left == 0)
        RunGuarded("destroying the player", [&] { delete this; });
    return left;
}

HRESULT MediaPlayerControl::PutProperty(DISPID id, const std::u16string& value)
{
    if (id != DISPID_WMPCORE_URL)
        return DISP_E_MEMBERNOTFOUND;
    return ResultGuarded([&] {
        std::string path = BytesFromWide(value);
        // Text that no byte string maps to cannot name a file.
        if (WideFromBytes(path) != value)
            return E_INVALIDARG;
        if (player_->Open(path))
            return S_OK;
        if (const std::string& why = Engine::LoadError(); !why.empty())
            SetErrorInfo(why); // the caller shows the cause, not just the code
        return E_FAIL;
    });
}

HRESULT MediaPlayerControl::close()
{
    return ResultGuarded([&] {
        player_->Close();
        return S_OK;
    });
}

HRESULT MediaPlayerControl::Load(std::span<const std::byte> stream)
{
    return ResultGuarded([&] { return player_->Load(stream) ? S_OK : E_INVALIDARG; });
}

HRESULT MediaPlayerControl::InPlaceActivate(QWidget* site)
{
    if (!site)
        return E_POINTER;
    return ResultGuarded([&] { return player_->Activate(site) ? S_OK : E_UNEXPECTED; });
}

HRESULT MediaPlayerControl::UseOfDrop(std::span<const std::string> files, DropStep step, DropUse* use)
{
    if (!use)
        return E_POINTER;
    return ResultGuarded([&] {
        *use = player_->UseOfDrop(files, step);
        return S_OK;
    });
}

bool MediaPlayerControl::EngineReady() { return player_->Ready(); }
std::optional<std::string> MediaPlayerControl::Property(const char* name) { return player_->Property(name); }

std::optional<std::string> MediaPlayerControl::Expanded(const char* text) { return player_->Expanded(text); }
QImage MediaPlayerControl::Frame() { return player_->Frame(); }
QWidget* MediaPlayerControl::VideoWidget() { return player_->VideoWidget(); }
QObject* MediaPlayerControl::InputTarget() { return player_->InputTarget(); }
std::string MediaPlayerControl::RendererName() { return player_->RendererName(); }
std::string MediaPlayerControl::FailureShown() { return player_->FailureShown(); }
std::string MediaPlayerControl::SubtitleRefused() { return player_->SubtitleRefused(); }

} // namespace mediaplayer
