#pragma once
// The control as the host uses it: created by class id, loaded, activated in a shown site.
#include "platform/com/Interfaces.h"
#include "platform/mediaplayer/control/PlayerProbe.h"
#include <QWidget>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testmedia {

class HostedPlayer {
public:
    HostedPlayer();
    ~HostedPlayer();

    HRESULT Create();
    HRESULT Load(const std::vector<std::byte>& savedState);
    HRESULT Activate(); // shows the window holding the site first
    // Create, Load and Activate; the first failure is returned.
    HRESULT Start(const std::vector<std::byte>& savedState);

    HRESULT Open(const std::string& path); // URL write with the path's bytes as wide text
    HRESULT Close();

    IWMPCore* Core() const { return core_.get(); }
    IPlayerProbe& Probe() const { return *probe_.get(); }
    QWidget* Site() const { return site_; }

private:
    std::unique_ptr<QWidget> window_;
    QWidget* site_;
    ComPtr<IWMPCore> core_;
    ComPtr<IPlayerProbe> probe_;
};

} // namespace testmedia
