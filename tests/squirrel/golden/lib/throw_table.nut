local depth = 2;
throw { code = depth };
