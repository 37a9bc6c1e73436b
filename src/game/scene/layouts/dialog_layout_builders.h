#pragma once
// The builders behind the dialog templates; each fills a template root named
// after its dialog with the dialog component and its controls.
namespace engine {
class GameObject;
}

namespace Zorbel::DialogLayouts {

void BuildWin(engine::GameObject* root);
void BuildGift(engine::GameObject* root);
void BuildActors(engine::GameObject* root);
void BuildLucky(engine::GameObject* root);
void BuildRevive(engine::GameObject* root);
void BuildOver(engine::GameObject* root);
void BuildSetting(engine::GameObject* root);
void BuildLeave(engine::GameObject* root);

}  // namespace Zorbel::DialogLayouts
