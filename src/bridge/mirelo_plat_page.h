#pragma once
// A host reached through one function that takes each call as JSON text,
// {"seq":N,"method":"AdRewardShow","args":["Win","Reward3X"]}: the browser
// build's page host (window.zorbelHost.call), where a real advert or analytics
// SDK plugs in. It answers like any host, with JSON messages delivered to the
// bridge's OnMsgByNative.
#include <functional>
#include <string>

#include "bridge/mirelo_plat_base.h"

namespace Mirelo {

class MireloPlatPage : public MireloPlatBase {
public:
    explicit MireloPlatPage(std::function<void(const std::string& json)> send);

protected:
    void SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args) override;

private:
    std::function<void(const std::string&)> send_;
};

}  // namespace Mirelo
