/*
 * Turns each host call into one line of JSON text and hands it to the function given at
 * construction; with an empty function the call is dropped.
 */
#include "bridge/mirelo_plat_page.h"

#include <utility>

#include "bridge/mirelo_plat_desktop.h"

namespace Mirelo {

MireloPlatPage::MireloPlatPage(std::function<void(const std::string& json)> send)
    : send_(std::move(send))
{
}

void MireloPlatPage::SendToHost(int32_t sequence, const std::string& method, const std::vector<std::string>& args)
{
    if (send_) send_(HostCall{sequence, method, args}.ToJsonText());
}

}  // namespace Mirelo
