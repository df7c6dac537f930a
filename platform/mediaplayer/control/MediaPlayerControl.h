#pragma once
// The media player control as a COM object: the host's interfaces plus the test probe.
// Every method returns a result code; nothing thrown inside gets out.
#include "platform/mediaplayer/control/PlayerProbe.h"
#include "platform/com/Interfaces.h"
#include <atomic>
#include <memory>

namespace mediaplayer {

class Player;

class MediaPlayerControl final : public IWMPCore, public IPersistStreamInit, public IOleObject, public IDropFiles,
                                 public IPlayerProbe {
public:
    // The class factory: cheap (the engine starts at activation), and failing off the GUI thread.
    static HRESULT Create(const IID& iid, void** object);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // DISPID_WMPCORE_URL is the URL: the file to play, as wide text standing for the path's bytes.
    HRESULT PutProperty(DISPID id, const std::u16string& value) override;
    HRESULT close() override;
    HRESULT Load(std::span<const std::byte> stream) override;
    HRESULT InPlaceActivate(QWidget* site) override;
    HRESULT UseOfDrop(std::span<const std::string> files, DropStep step, DropUse* use) override;

    bool EngineReady() override;
    std::optional<std::string> Property(const char* name) override;
    std::optional<std::string> Expanded(const char* text) override;
    QImage Frame() override;
    QWidget* VideoWidget() override;
    QObject* InputTarget() override;
    std::string RendererName() override;
    std::string FailureShown() override;
    std::string SubtitleRefused() override;

private:
    explicit MediaPlayerControl(std::unique_ptr<Player> player);
    ~MediaPlayerControl();

    std::atomic<std::uint32_t> references_{1};
    std::unique_ptr<Player> player_;
};

} // namespace mediaplayer
