#pragma once
// How the pages reach the control: by property name on the first selected
// control, never through its C++ type, so a page works with any object that
// has properties of these names. Each call is one statement of a page's
// handler; when it fails (nothing selected, no such property, a value the
// property's type refuses) it changes nothing and the handler goes on.

#include "stacklet/platform/PropertyPage.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace stacklet {

// Every page's form, in twips (395 x 233 pixels at 15 twips a pixel).
inline constexpr int32_t PageWidth = 5925;
inline constexpr int32_t PageHeight = 3495;

// Shows the property in `box` as text; a number shows as its decimal digits.
void showText(const PropertyPage& page, std::string_view property, PageTextBox& box);
// Hands the box's text to the property, which converts it to its own type.
void applyText(const PropertyPage& page, std::string_view property, const PageTextBox& box);

// Shows the picture the property refers to; an empty reference clears the image.
void showPicture(const PropertyPage& page, std::string_view property, PageImage& image);
// Puts the image's picture by reference, empty or not.
void applyPicture(const PropertyPage& page, std::string_view property, const PageImage& image);

// Lists the page's controls for its container, in the order given.
void addControls(PropertyPage& page, std::initializer_list<PageControl*> controls);

// A change of text in any of `boxes`, typed or loaded, marks the page changed.
void markChangedOnEdit(PropertyPage& page, std::initializer_list<PageTextBox*> boxes);

} // namespace stacklet
