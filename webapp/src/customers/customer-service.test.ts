import { describe, expect, it } from "vitest";
import { customerAddresses, customerListPath } from "./customer-service";

describe("customerListPath", () => {
  it.each([
    ["page 1 without sort or filters", { page: 1 }, "/customers?page=1&limit=30"],
    [
      "sort with its order",
      { page: 2, sort: { field: "fullname", order: "desc" as const } },
      "/customers?page=2&limit=30&sort=fullname&order=desc",
    ],
    [
      "mobile: the digits typed, matched at the end",
      {
        page: 1,
        filters: [{ field: "mobile", operator: "ENDS_WITH" as const, value: "55-12 34" }],
      },
      "/customers?page=1&limit=30&mobile=ENDS_WITH=551234",
    ],
    [
      "mobile given as IS by a saved view still matches the end",
      { page: 1, filters: [{ field: "mobile", operator: "IS" as const, value: ["1234"] }] },
      "/customers?page=1&limit=30&mobile=ENDS_WITH=1234",
    ],
    [
      "mobile without digits is left out",
      { page: 1, filters: [{ field: "mobile", operator: "ENDS_WITH" as const, value: "abc" }] },
      "/customers?page=1&limit=30",
    ],
    [
      "business customers",
      { page: 1, filters: [{ field: "type", operator: "IS" as const, value: ["BUSINESS"] }] },
      "/customers?page=1&limit=30&type=IS=BUSINESS",
    ],
    [
      "individuals include the customers without a type",
      { page: 1, filters: [{ field: "type", operator: "IS" as const, value: "INDIVIDUAL" }] },
      "/customers?page=1&limit=30&type=IS_NOT=BUSINESS",
    ],
    [
      "both types is no filter",
      {
        page: 1,
        filters: [{ field: "type", operator: "IS" as const, value: ["BUSINESS", "INDIVIDUAL"] }],
      },
      "/customers?page=1&limit=30",
    ],
    [
      "other filters pass as they are, empty ones are left out",
      {
        page: 1,
        filters: [
          { field: "email", operator: "CONTAINS" as const, value: "garage" },
          { field: "type", operator: "IS" as const, value: [] },
        ],
      },
      "/customers?page=1&limit=30&email=CONTAINS=garage",
    ],
  ])("%s", (_case, request, expected) => {
    expect(customerListPath(request)).toBe(expected);
  });
});

describe("customerAddresses", () => {
  it.each([undefined, null, ""])("fails at once without a uuid (%s)", async (uuid) => {
    await expect(customerAddresses(uuid)).rejects.toMatchObject({
      message: "Customer UUID is required",
      source: "CLIENT",
    });
  });
});
