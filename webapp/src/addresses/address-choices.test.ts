import * as dataset from "country-state-city";
import { describe, expect, it } from "vitest";
import { cityChoices, regionChoices, withCountry, withRegion } from "./address-choices";
import { worldDataFrom } from "./world-data";
import { extractWorld } from "./world-extract";

const world = worldDataFrom(extractWorld(dataset));
const inLyster = { country: "CA", region: "Quebec", city: "Lyster", postcode: "G0S 1V0" };

describe("choices offered", () => {
  it.each([
    ["no world data yet", undefined, { country: "CA", region: "Quebec" }],
    ["no country", world, { country: "", region: "Quebec" }],
    ["a null country", world, { country: null, region: "Quebec" }],
  ])("offers no regions or cities with %s", (_case, data, place) => {
    expect(regionChoices(data, place)).toEqual([]);
    expect(cityChoices(data, place)).toEqual([]);
  });

  it("offers no cities without a region", () => {
    expect(regionChoices(world, { country: "CA" })).not.toEqual([]);
    expect(cityChoices(world, { country: "CA", region: "" })).toEqual([]);
  });

  it("offers Lyster for region QC in CA although the data set lacks it", () => {
    expect(cityChoices(world, { country: "CA", region: "Quebec" })).toContainEqual({
      value: "Lyster",
      label: "Lyster",
    });
  });
});

describe("withCountry", () => {
  it("clears region and city when FR is chosen after a Quebec region", () => {
    expect(withCountry(inLyster, "FR", world)).toEqual({
      country: "FR",
      region: "",
      city: "",
      postcode: "G0S 1V0",
    });
  });

  it("keeps region and city when the new country has that region", () => {
    expect(withCountry({ ...inLyster, country: "" }, "CA", world)).toEqual(inLyster);
  });

  it("clears the city with an empty region", () => {
    expect(withCountry({ country: "", region: "", city: "Lyon" }, "FR", world)).toMatchObject({
      region: "",
      city: "",
    });
  });
});

describe("withRegion", () => {
  it("clears a city the new region lacks", () => {
    expect(withRegion(inLyster, "Ontario", world)).toMatchObject({ region: "Ontario", city: "" });
  });

  it("keeps a city the new region has", () => {
    expect(withRegion({ ...inLyster, region: "Ontario" }, "Quebec", world)).toEqual(inLyster);
  });
});
