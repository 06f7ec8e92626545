// TbsResourceStrData: the texts skinned components show (system menu captions, caption button
// hints, edit menu, dialog texts) as name=text lines, looked up by name without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skin {

class TbsSkinData;

class TbsResourceStrData {
 public:
  // ResStrings starts with the 115 default lines.
  TbsResourceStrData();
  ~TbsResourceStrData();
  TbsResourceStrData(const TbsResourceStrData&) = delete;
  TbsResourceStrData& operator=(const TbsResourceStrData&) = delete;

  static const std::vector<std::string>& DefaultStrings();

  // The text after the first "=" of the first line whose name (the text before it) equals
  // name without regard to ASCII letter case; empty when there is none.
  std::string LookupString(std::string_view name) const;

  std::vector<std::string> ResStrings;
  int CharSet = 1;  // the platform's default character set

 private:
  friend class TbsSkinData;
  std::vector<TbsSkinData*> referrers_;
};

}  // namespace skin
