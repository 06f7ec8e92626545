// TbsResourceStrData: the texts skinned components show (system menu captions, caption button
// hints, edit menu, dialog texts) as name=text lines, looked up by name without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/component.h"

namespace skin {

class TbsSkinData;

// A component a stored layout can create and a skin data component can refer to (published:
// ResStrings, CharSet).
class TbsResourceStrData : public classlib::TComponent {
 public:
  // ResStrings starts with the 115 default lines.
  explicit TbsResourceStrData(classlib::TComponent* owner = nullptr);
  ~TbsResourceStrData() override;
  static const classlib::ClassInfo& ClassType();
  const classlib::ClassInfo& classInfo() const override { return ClassType(); }
  TbsResourceStrData(const TbsResourceStrData&) = delete;
  TbsResourceStrData& operator=(const TbsResourceStrData&) = delete;

  static const std::vector<std::string>& DefaultStrings();

  // The text after the first "=" of the first line whose name (the text before it) equals
  // name without regard to ASCII letter case; empty when there is none.
  std::string LookupString(std::string_view name) const;

  std::vector<std::string> ResStrings;
  int CharSet = 1;  // the platform's default character set

  const std::vector<std::string>& GetResStrings() const { return ResStrings; }
  void SetResStrings(const std::vector<std::string>& lines) { ResStrings = lines; }
  int GetCharSet() const { return CharSet; }
  void SetCharSet(int charset) { CharSet = charset; }

 private:
  friend class TbsSkinData;
  std::vector<TbsSkinData*> referrers_;
};

}  // namespace skin
