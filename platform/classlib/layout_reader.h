// Stored layouts: reading a window's components and their property values from text.
//
// The text format
// ---------------
//   object Form1: TForm1                      // the root: its name and class
//     Left = 403                              // integer (decimal, -12, $1F or 0x1F)
//     Caption = "Albumora   [Tessaly]"        // UTF-8 string
//     Hint = "first part " +                  // strings joined with '+', across lines
//            "second part"
//     Visible = True                          // boolean: True or False
//     Color = clBtnFace                       // named constant of an integer property
//     BorderStyle = bsSingle                  // enumeration word
//     BorderIcons = [biSystemMenu, biMinimize]// set; [] is the empty set
//     Font.Name = "MS Sans Serif"             // property of a nested object
//     OnClick = bsSkinButton1Click            // event: a method the root class publishes (or nil)
//     SkinData = bsSkinData1                  // reference to a component of the layout (or nil)
//     CompressedData = {789C0B49 2D2E01      // binary data: hexadecimal digits, blanks
//                       00045D01C1}           //   and line breaks allowed
//     Lines = ("one" "two")                   // list of strings
//     Columns = <                             // collection: one item ... end per item
//       item
//         Caption = "相册名字"
//         Width = 102
//       end>
//     object bsSkinGroupBox1: TbsSkinGroupBox // a nested component: created in stored order,
//       Left = 0                              // owned by the root, placed inside the enclosing
//     end                                     // component (SetParentComponent)
//   end
//
// Strings take the escapes \" \\ \n \r \t \0 \xHH (one byte) and \u{4E2D} (one character).
// Comments run from // to the end of the line. Keywords (object, end, item), enumeration words
// and class names are case-sensitive; property, component and method names are not.
//
// Reading
// -------
// The components are created in stored order and named; each gets its parent, then its
// properties in stored order. Events are bound to the root's published methods. References are
// resolved after the whole layout has been read, in stored order, so a reference to a component
// stored later works. Then Loaded runs for every component, the root first, in creation order.
// csLoading is set on every component from its creation until its Loaded.
//
// Errors: an unknown class, property, enumeration word, method or component name, a value of
// the wrong kind, a syntax error, or a limit exceeded raises ELayoutError naming the line and
// column, as does a value a setter refuses with EComponentError or EPropertyError (an invalid
// Name). On such an error every component this read created is destroyed again. Any other
// error raised by a property's setter (say, a corrupt skin package) propagates unchanged, and
// the components created so far are destroyed too.
#pragma once

#include <string>
#include <string_view>

#include "platform/classlib/component.h"
#include "platform/classlib/layout_parser.h"

namespace classlib {

// A form reads its own layout once it is completely constructed (at the end of the most
// derived constructor, or right after construction), never from a base-class constructor:
// until then the derived class's published methods and fields are not there to bind to.
class LayoutReader {
 public:
  // Reads a layout into an existing root (a form reading its own layout). The layout's class
  // must be the root's class or one of its base classes; the root takes the layout's name.
  // Layouts are written at 96 DPI: a form laid out for another density (TCustomForm::Dpi) gets
  // every length property (ClassBuilder::Length) scaled to it as it is read, so that what
  // components work out from other sources while the layout is read (a skin's fonts, say) is
  // not scaled again; the form scales the bounds once the layout is read.
  static void ReadInto(TComponent& root, std::string_view text, const std::string& source = "layout",
                       const LayoutLimits& limits = {});

  // Creates the root from the class the layout names (it must be registered and creatable)
  // and reads the layout into it.
  static ComponentPtr<TComponent> ReadNew(std::string_view text, const std::string& source = "layout",
                                          const LayoutLimits& limits = {});
};

}  // namespace classlib
