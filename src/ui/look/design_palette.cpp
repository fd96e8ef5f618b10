#include "ui/look/design_palette.h"

#include <QColor>

namespace ui {
namespace {

struct RoleColour {
    QPalette::ColorRole role;
    QColor active;    // active and inactive windows
    QColor disabled;  // darker than the usual grey, to keep the text readable on silver
};

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kDisabledText(64, 64, 64);

const RoleColour kRoles[] = {
    {QPalette::Window, kSilver, kSilver},
    {QPalette::WindowText, kBlack, kDisabledText},
    {QPalette::Base, kWhite, kSilver},
    {QPalette::AlternateBase, QColor(224, 224, 224), kSilver},
    {QPalette::Text, kBlack, kDisabledText},
    {QPalette::PlaceholderText, QColor(96, 96, 96), kDisabledText},
    {QPalette::Button, kSilver, kSilver},
    {QPalette::ButtonText, kBlack, kDisabledText},
    {QPalette::BrightText, kWhite, kWhite},
    {QPalette::Light, kWhite, kWhite},
    {QPalette::Midlight, QColor(223, 223, 223), QColor(223, 223, 223)},
    {QPalette::Mid, QColor(160, 160, 160), QColor(160, 160, 160)},
    {QPalette::Dark, QColor(128, 128, 128), QColor(128, 128, 128)},
    {QPalette::Shadow, kBlack, kBlack},
    {QPalette::Highlight, QColor(0, 0, 128), QColor(128, 128, 128)},
    {QPalette::HighlightedText, kWhite, kWhite},
    {QPalette::Link, QColor(0, 0, 238), kDisabledText},
    {QPalette::LinkVisited, QColor(85, 26, 139), kDisabledText},
    {QPalette::ToolTipBase, QColor(255, 255, 225), QColor(255, 255, 225)},
    {QPalette::ToolTipText, kBlack, kBlack},
};

}  // namespace

QPalette DesignPalette() {
    QPalette palette;
    for (const RoleColour& row : kRoles) {
        palette.setColor(QPalette::Active, row.role, row.active);
        palette.setColor(QPalette::Inactive, row.role, row.active);
        palette.setColor(QPalette::Disabled, row.role, row.disabled);
    }
    return palette;
}

}  // namespace ui
