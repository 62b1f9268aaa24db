"""Which Ground tile each solid cell of a ground layer shows, from its neighbours.

Every chapter's ground tileset (Ground.tsj, Ground02.tsj, ...) numbers its tiles the same way,
so the choice is made in local tile ids and the caller adds the tileset's firstgid.

    choose_tiles(solid, band)      the tile of every cell (None for air)
    hud_band(solid)                the band mask of the maps drawn so far: the solid cells of
                                   the seven rows behind the HUD strip
    fit_layer(data, width, height, first_gid)
                                   rechooses the tiles of one flat Tiled data list in place,
                                   for a layer painted with any Ground tile

A cell takes the face its open side calls for, in this order: a lit top where air is above,
a lit underside where air is below, a lit face on the side the air is (the right face first,
as the maps are drawn), else the plain fill. Band cells (the deep strip behind the HUD) are the
deep tile, with the lip on the band's lowest cell of each column. The map's edges count as
solid, so ground running off the map keeps its fill.
"""

# Local tile ids, the same in every chapter's ground tileset.
FILL, TOP, BAND, BAND_EDGE, FACE_LEFT, FACE_RIGHT, UNDERSIDE, PLATES = range(8)

# Rows 0-5 lie behind the HUD, row 6 is the band's lower edge.
HUD_BAND_ROWS = 7


def choose_tiles(solid, band=None):
    """The local tile id of each cell of `solid` (rows of bools, top row first), None for air.

    `band` has the same shape and marks the solid cells drawn as the HUD band; None means no
    band. A band cell that is not solid is ignored.
    """
    height = len(solid)
    width = len(solid[0]) if height else 0
    if any(len(row) != width for row in solid):
        raise ValueError("every row of the ground needs the same number of cells")

    def is_solid(c, r):
        return not (0 <= c < width and 0 <= r < height) or solid[r][c]

    def is_band(c, r):
        return band is not None and 0 <= c < width and 0 <= r < height and \
            solid[r][c] and band[r][c]

    tiles = []
    for r in range(height):
        row = []
        for c in range(width):
            if not solid[r][c]:
                row.append(None)
            elif is_band(c, r):
                row.append(BAND if is_band(c, r + 1) else BAND_EDGE)
            elif not is_solid(c, r - 1):
                row.append(TOP)
            elif not is_solid(c, r + 1):
                row.append(UNDERSIDE)
            elif not is_solid(c + 1, r):
                row.append(FACE_RIGHT)
            elif not is_solid(c - 1, r):
                row.append(FACE_LEFT)
            else:
                row.append(FILL)
        tiles.append(row)
    return tiles


def hud_band(solid, rows=HUD_BAND_ROWS):
    """The band mask of a map whose top `rows` rows are the strip behind the HUD."""
    return [[cell and r < rows for cell in line] for r, line in enumerate(solid)]


def fit_layer(data, width, height, first_gid, band_rows=HUD_BAND_ROWS):
    """Rechooses every solid tile of a flat Tiled layer `data` (0 is air) in place."""
    if len(data) != width * height:
        raise ValueError(f"a {width} x {height} layer needs {width * height} tiles, "
                         f"not {len(data)}")
    solid = [[data[r * width + c] != 0 for c in range(width)] for r in range(height)]
    tiles = choose_tiles(solid, hud_band(solid, band_rows))
    for r, line in enumerate(tiles):
        for c, tile in enumerate(line):
            if tile is not None:
                data[r * width + c] = first_gid + tile
    return data
