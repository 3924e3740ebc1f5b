#pragma once
// The pictures the wizard's buttons show in place of a caption.

namespace wizard {

enum class Glyph { None, Next, Back, Close, Finish, CloseX, Browse };

}  // namespace wizard
