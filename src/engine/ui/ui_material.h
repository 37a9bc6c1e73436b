#pragma once
// The material a UI graphic is drawn with. Default means no override: the
// graphic's own colour and picture. Grey draws the same picture desaturated
// (locked keys, an unlock button that cannot be used).
namespace engine {

enum class UIMaterial { Default, Grey };

}  // namespace engine
