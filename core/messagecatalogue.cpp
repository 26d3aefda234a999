#include "core/messagecatalogue.h"

#include <array>
#include <utility>

namespace kav {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 14> kMessages{{
    {1, "No data to print. Calculate."},
    {4, "Wrong entry, try again."},
    {5, "Wrong entry, 40 Years limit."},
    {7, "No Data to work with. Calculate."},
    {10, "Not a valid date, try again."},
    {13, "File not found or wrong format. Check Filename and/or Directory."},
    {14, "Bad Filename. Must be in the form MYFILE.KMD"},
    {15, "No Records to save."},
    {16, "Wrong entry, 480 Month limit."},
    {19, "Must be between 363 and 365.25 days"},
    {22, "8 Row limit."},
    {25, "Bad filename, must be in the form MYFILE.KLD"},
    {29, "Bad filename, must be in the form MYFILE.KCD"},
    {34, "Term now greater than the number of years to final payment. Term will be reset to All Years"},
}};

} // namespace

std::string_view messageText(int number)
{
    for (const auto& [catalogueNumber, text] : kMessages) {
        if (catalogueNumber == number)
            return text;
    }
    return {};
}

std::string_view questionText(int number)
{
    switch (number) {
    case 1: return " Continue with Printout.";
    case 2: return " Print in Color.";
    default: return {};
    }
}

} // namespace kav
