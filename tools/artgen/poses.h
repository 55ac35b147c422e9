// Pose tables: the values of a character drawing's named parts per animation frame.
//
//   default headY=0 wing=10          values every sequence starts from
//   seq walk 8                       a sequence of 8 frames
//   0 legF=-20 legB=20               key frames: values at frame 0 ...
//   4 legF=20 legB=-20               ... and at frame 4; frames between are interpolated
//
// A value keeps its last key's setting after that key; frames before a value's first
// key take the default.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "template.h"

namespace artgen {

using PoseTable = std::map<std::string, std::vector<Values>>;

// Reads a pose table; an empty error on success.
std::string read_poses(const std::string& path, PoseTable* table);

}  // namespace artgen
