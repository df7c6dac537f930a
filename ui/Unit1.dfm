object Form1: TForm1
  Left = 240
  Top = 172
  Width = 986
  Height = 517
  Caption = 'Kavrel'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = ':/MAINICON'
  Menu = MainMenu1
  OldCreateOrder = False
  WindowState = wsMaximized
  PixelsPerInch = 96
  TextHeight = 13
  object wmp1: TWindowsMediaPlayer
    Left = 0
    Top = 0
    Width = 776
    Height = 459
    Align = alClient
    TabOrder = 0
    AccessibleName = 'Проигрыватель'
    ControlData = {
      000300000800000000000500000000000000F03F030000000000050000000000
      0000000008000200000000000300010000000B00FFFF0300000000000B00FFFF
      08000200000000000300320000000B00000008000A000000660075006C006C00
      00000B0000000B0000000B00FFFF0B00FFFF0B00000008000200000000000800
      020000000000080002000000000008000200000000000B00000034500000702F
      0000}
  end
  object list: TListBox
    Left = 776
    Top = 0
    Width = 194
    Height = 459
    Align = alRight
    AccessibleName = 'Открытые файлы'
    ItemHeight = 13
    TabOrder = 1
    OnDblClick = listDblClick
  end
  object OpenDialog1: TOpenDialog
    Options = [ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing]
  end
  object MainMenu1: TMainMenu
    Images = ImageList1
    object N1: TMenuItem
      Caption = 'Меню'
      object N2: TMenuItem
        Caption = 'Открыть'
        ImageIndex = 2
        OnClick = N2Click
      end
      object N7: TMenuItem
        Caption = 'Закрыть'
        ImageIndex = 4
        OnClick = N7Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object N4: TMenuItem
        Caption = 'Выйти'
        ImageIndex = 0
        OnClick = N4Click
      end
    end
    object N5: TMenuItem
      Caption = 'Справка'
      object N6: TMenuItem
        Caption = 'О программе'
        ImageIndex = 6
        OnClick = N6Click
      end
    end
  end
  object ImageList1: TImageList
    AllocBy = 4
    Pictures = (
      ':/glyphs/door'
      ':/glyphs/drawer'
      ':/glyphs/burst'
      ':/glyphs/about'
      ':/glyphs/question')
  end
end
