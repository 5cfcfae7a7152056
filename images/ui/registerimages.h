#pragma once
// The picture windows join the program: "Каталог Арт-Печати" opens the
// picture database window on the art prints, "Apply" the Apply picture
// catalogue; after the login the painters get the shared picture source.

namespace vls::shell {
struct ShellParts;
}

namespace vls::images::ui {

void RegisterPictureWindows(vls::shell::ShellParts& parts);

}  // namespace vls::images::ui
