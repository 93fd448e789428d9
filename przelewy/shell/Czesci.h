#pragma once
// What the shell takes from the program's lower parts for the run: the creation and upgrade of
// a company database and the company's accounts, given to the program-wide hooks of g().

namespace przelewy {

void PodlaczCzesci();

} // namespace przelewy
