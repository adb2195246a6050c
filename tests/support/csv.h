// Reading back the CSV file of a sweep.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fields.h"

// The fields of one line; a line that ends in a comma ends in an empty field.
inline std::vector<std::string> csvfields(const std::string &line)
{
    std::vector<std::string> out = fieldsof(line, ',');
    if (!line.empty() && line.back() == ',')
        out.push_back("");
    return out;
}

// The rows after the header line, each a map of column name to field; every
// row must have as many fields as the header.
inline std::vector<std::map<std::string, std::string>> readcsv(const std::string &text)
{
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head = csvfields(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> f = csvfields(line);
        EXPECT_EQ(f.size(), head.size()) << line;
        std::map<std::string, std::string> row;
        for (std::size_t k = 0; k < head.size() && k < f.size(); ++k)
            row[head[k]] = f[k];
        rows.push_back(row);
    }
    return rows;
}
